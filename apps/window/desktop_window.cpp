#include "desktop_window.h"

#include "picture/picture_layout.h"
#include "sdl_error.h"

namespace window {

namespace {

Size UsableScreenSize() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {kBaseWidth * kPreferredMultiple, kBaseHeight * kPreferredMultiple};
    }
    return {usable.w, usable.h};
}

}  // namespace

DesktopWindow::DesktopWindow() {
    // A program that shares the desktop: the compositor stays on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    Size size = InitialWindowSize(UsableScreenSize());
    window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw SdlError("cannot open the window");
    SDL_SetWindowMinimumSize(window, kBaseWidth, kBaseHeight);
}

DesktopWindow::~DesktopWindow() { SDL_DestroyWindow(window); }

bool DesktopWindow::ToggleFullscreen() {
    bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return false;
    }
    // No pointer over the picture when it fills the screen.
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

}  // namespace window
