#include "picture/renderer_output.h"

#include "picture/picture_layout.h"
#include "sdl_error.h"

namespace window {

RendererOutput::RendererOutput(SDL_Window* window) {
    // Vsync where the display offers it: frames reach the screen whole,
    // and presenting waits for the refresh instead of running ahead.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) throw SdlError("cannot draw into the window");
}

RendererOutput::~RendererOutput() {
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

void RendererOutput::Show(const PackedPicture& picture) {
    if (picture.oneColour) {
        textureBehind = true;
    } else {
        Upload(picture);
    }
    Draw(picture);
}

void RendererOutput::Redraw(const PackedPicture& picture) {
    if (!picture.oneColour && (!texture || textureBehind)) Upload(picture);
    Draw(picture);
}

void RendererOutput::DeviceLost() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

void RendererOutput::Upload(const PackedPicture& picture) {
    bool whole = !texture || textureBehind || picture.width != textureWidth || picture.height != textureHeight;
    textureBehind = false;
    if (!texture || picture.width != textureWidth || picture.height != textureHeight) {
        if (texture) SDL_DestroyTexture(texture);
        // RGB888 is the packed picture's own 0RGB layout.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, picture.width,
                                    picture.height);
        if (!texture) throw SdlError("cannot make the picture's texture");
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        textureWidth = picture.width;
        textureHeight = picture.height;
    }
    // The rows from the first changed one to the last (all for a new texture).
    int first = 0;
    int end = picture.height;
    if (!whole) {
        while (first < end && !picture.rowChanged[size_t(first)]) ++first;
        while (end > first && !picture.rowChanged[size_t(end - 1)]) --end;
        if (first == end) return;
    }
    SDL_Rect rows{0, first, picture.width, end - first};
    if (SDL_UpdateTexture(texture, &rows, picture.Row(first), picture.width * 4) != 0) {
        throw SdlError("cannot fill the picture's texture");
    }
}

void RendererOutput::Draw(const PackedPicture& picture) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture || picture.oneColour) {
        int width = 0;
        int height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
            throw SdlError("cannot size the picture");
        }
        Rect layout = PictureRect(width, height);
        SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
        if (picture.oneColour) {
            const uint32_t c = picture.colour;
            SDL_SetRenderDrawColor(renderer, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255);
            if (SDL_RenderFillRect(renderer, &target) != 0) throw SdlError("cannot draw the picture");
        } else if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0) {
            throw SdlError("cannot draw the picture");
        }
    }
    SDL_RenderPresent(renderer);
}

}  // namespace window
