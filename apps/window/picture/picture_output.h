// What puts the emulated VGA's picture into the window: the largest 4:3
// rectangle the window holds, black around it, every frame pixel a sharp
// block (nearest neighbour).
#pragma once

#include <SDL.h>

#include <memory>

#include "picture/packed_picture.h"
#include "picture/picture_layout.h"

namespace window {

class PictureOutput {
public:
    virtual ~PictureOutput() = default;
    // Puts `picture`, the new one, on the screen (its changed rows say
    // what differs from the one shown before).
    virtual void Show(const PackedPicture& picture) = 0;
    // Puts `picture`, the one last shown, on the screen again, whole
    // (after a resize, an expose or a graphics driver reset).
    virtual void Redraw(const PackedPicture& picture) = 0;
    // The graphics driver was reset and took what it held with it.
    virtual void DeviceLost() {}
};

// The output for `window`, before it is first shown. Where the display
// renders with a graphics card, SDL's renderer does the scaling there and
// presents at the display's refresh (vsync). Without one (a virtual or
// remote X server, where OpenGL would run on the CPU and loading it alone
// takes a tenth of a second), the program scales into the window's pixels
// itself and sends only the rows that changed. Naming a renderer in
// SDL_RENDER_DRIVER asks for SDL's renderer in any case. Throws SdlError.
std::unique_ptr<PictureOutput> OpenPictureOutput(SDL_Window* window);

// The part of an output of `width` x `height` pixels (SDL's size for
// `window`) that the window really shows, from its top left corner. SDL
// takes full screen as granted at once and sizes the window's pixels for
// the screen; with no window manager to grant it, the X window keeps its
// size, and a picture laid out for the screen would be cut off. It asks
// the X server (a round trip): for after a change of size, not every frame.
Size VisibleSize(SDL_Window* window, int width, int height);

}  // namespace window
