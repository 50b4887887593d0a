// An SDL call that failed: what the program was doing, and SDL's reason.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace window {

struct SdlError : std::runtime_error {
    explicit SdlError(const std::string& doing) : std::runtime_error(doing + ": " + SDL_GetError()) {}
};

}  // namespace window
