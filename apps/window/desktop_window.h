// The program's window on the desktop: titled, resizable, opening at
// 1280x960 (or the largest 4:3 multiple of 320x240 that fits the screen),
// and switching to full screen and back.
#pragma once

#include <SDL.h>

namespace window {

constexpr const char* kWindowTitle = "ZINTHOS BBS";

class DesktopWindow {
public:
    // Creates the window hidden, so that what draws into it can be set up
    // before it shows; throws SdlError.
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* Handle() const { return window; }
    void Show() { SDL_ShowWindow(window); }
    // Between the window and the whole screen; false (SDL_GetError says
    // why) when the desktop refuses.
    bool ToggleFullscreen();

private:
    SDL_Window* window = nullptr;
};

}  // namespace window
