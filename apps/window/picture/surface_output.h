// The picture without a graphics card: scaled by the program into the
// window's own pixels (shared memory with the X server) and sent row runs
// at a time, only the rows that changed. A whole-screen change at
// 1280x960 is 5 MB of stores; a new prompt letter is a few rows. Rows of
// one colour (the black screen, the flash and every step of its fade)
// are X fill requests instead: the server paints them without reading a
// pixel from the program.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "picture/nearest_scaler.h"
#include "picture/picture_output.h"

namespace window {

class SurfaceOutput : public PictureOutput {
public:
    explicit SurfaceOutput(SDL_Window* window);
    ~SurfaceOutput() override;
    SurfaceOutput(const SurfaceOutput&) = delete;
    SurfaceOutput& operator=(const SurfaceOutput&) = delete;

    void Show(const PackedPicture& picture) override;
    void Redraw(const PackedPicture& picture) override;

private:
    SDL_Surface* Surface();
    void DrawWhole(SDL_Surface* surface, const PackedPicture& picture);
    void DrawChangedRows(SDL_Surface* surface, const PackedPicture& picture);
    void FillBars(SDL_Surface* surface, const Rect& target);
    void Fill(int firstRow, int endRow, uint32_t colour);

    SDL_Window* window;
    // The X window under SDL's, for the fills; none on other systems.
    Display* display = nullptr;
    Window xWindow = 0;
    GC fillContext = nullptr;
    std::optional<NearestScaler> scaler;  // for the sizes as last drawn
    int drawnWidth = 0;                   // the surface's
    int drawnHeight = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

}  // namespace window
