#include "picture/surface_output.h"

#include <SDL_syswm.h>

#include <vector>

#include "sdl_error.h"

namespace window {

namespace {

// Locks a surface for direct access while in scope, where it needs it.
struct SurfaceLock {
    explicit SurfaceLock(SDL_Surface* surface) : surface(surface) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            throw SdlError("cannot draw into the window");
        }
    }
    ~SurfaceLock() {
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_Surface* surface;
};

// The colour of a row when every pixel has it.
std::optional<uint32_t> SolidColour(const PackedPicture& picture, int row) {
    const uint32_t* pixels = picture.Row(row);
    for (int x = 1; x < picture.width; ++x) {
        if (pixels[x] != pixels[0]) return std::nullopt;
    }
    return pixels[0];
}

// Whether the surface's pixels are laid out as the packed picture's, so
// that the program's scaler can copy them straight in (and a 0RGB colour
// is the X server's pixel value for it).
bool Is0Rgb(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 &&
           format->Bmask == 0x000000FF;
}

}  // namespace

SurfaceOutput::SurfaceOutput(SDL_Window* outputWindow) : window(outputWindow) {
    // The window's pixels in memory the X server reads (MIT-SHM), not a
    // texture that would bring OpenGL back in.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        display = info.info.x11.display;
        xWindow = info.info.x11.window;
        fillContext = XCreateGC(display, xWindow, 0, nullptr);
    }
}

SurfaceOutput::~SurfaceOutput() {
    if (fillContext) XFreeGC(display, fillContext);
}

SDL_Surface* SurfaceOutput::Surface() {
    // Valid until the window's size changes; SDL makes a new one then.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) throw SdlError("cannot reach the window's pixels");
    return surface;
}

void SurfaceOutput::Show(const PackedPicture& picture) {
    SDL_Surface* surface = Surface();
    bool sameGeometry = scaler && surface->w == drawnWidth && surface->h == drawnHeight &&
                        picture.width == pictureWidth && picture.height == pictureHeight;
    if (sameGeometry && Is0Rgb(surface)) {
        DrawChangedRows(surface, picture);
    } else {
        DrawWhole(surface, picture);
    }
}

void SurfaceOutput::Redraw(const PackedPicture& picture) { DrawWhole(Surface(), picture); }

void SurfaceOutput::DrawWhole(SDL_Surface* surface, const PackedPicture& picture) {
    Size visible = VisibleSize(window, surface->w, surface->h);
    Rect target = PictureRect(visible.width, visible.height);
    scaler.emplace(picture.width, picture.height, target);
    drawnWidth = surface->w;
    drawnHeight = surface->h;
    pictureWidth = picture.width;
    pictureHeight = picture.height;
    FillBars(surface, target);
    if (picture.oneColour) {
        SDL_Rect rect{target.x, target.y, target.width, target.height};
        const uint32_t c = picture.colour;
        if (SDL_FillRect(surface, &rect,
                         SDL_MapRGB(surface->format, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c))) != 0) {
            throw SdlError("cannot draw into the window");
        }
    } else if (Is0Rgb(surface)) {
        SurfaceLock lock(surface);
        scaler->Draw(picture, 0, picture.height, static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
    } else {
        // Another pixel layout: SDL's own nearest-neighbour blit converts.
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                               picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGB888);
        if (!source) throw SdlError("cannot draw into the window");
        SDL_Rect rect{target.x, target.y, target.width, target.height};
        int failed = SDL_BlitScaled(source, nullptr, surface, &rect);
        SDL_FreeSurface(source);
        if (failed) throw SdlError("cannot draw into the window");
    }
    if (SDL_UpdateWindowSurface(window) != 0) throw SdlError("cannot show the window's pixels");
}

void SurfaceOutput::FillBars(SDL_Surface* surface, const Rect& target) {
    // Only around the picture: a window of the picture's shape has none,
    // and filling its 5 MB black first would be work thrown away.
    const int right = target.x + target.width;
    const int bottom = target.y + target.height;
    const SDL_Rect bars[] = {
        {0, 0, surface->w, target.y},
        {0, bottom, surface->w, surface->h - bottom},
        {0, target.y, target.x, target.height},
        {right, target.y, surface->w - right, target.height},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0 && SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0)) != 0) {
            throw SdlError("cannot draw into the window");
        }
    }
}

void SurfaceOutput::DrawChangedRows(SDL_Surface* surface, const PackedPicture& picture) {
    if (picture.oneColour) {
        // The black screen, the flash and every step of its fade: one fill.
        if (!fillContext) return DrawWhole(surface, picture);
        Fill(0, picture.height, picture.colour);
        XFlush(display);
        return;
    }
    const Rect& target = scaler->Target();
    std::vector<SDL_Rect> runs;
    bool filled = false;
    {
        SurfaceLock lock(surface);
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        int pitch = surface->pitch / 4;
        for (int row = 0; row < picture.height;) {
            if (!picture.rowChanged[row]) {
                ++row;
                continue;
            }
            // A run of changed rows of one colour is a fill, the rest goes
            // through the window's pixels. (The pixels of filled rows fall
            // behind; they are only sent again once drawn again.)
            auto fillColour = [&](int y) { return fillContext ? SolidColour(picture, y) : std::nullopt; };
            std::optional<uint32_t> colour = fillColour(row);
            int end = row + 1;
            while (end < picture.height && picture.rowChanged[end] && fillColour(end) == colour) {
                ++end;
            }
            if (colour) {
                Fill(row, end, *colour);
                filled = true;
            } else {
                scaler->Draw(picture, row, end, pixels, pitch);
                int first = scaler->FirstRowOf(row);
                int last = scaler->EndRowOf(end - 1);
                if (last > first) {
                    runs.push_back({target.x, target.y + first, target.width, last - first});
                }
            }
            row = end;
        }
    }
    if (!runs.empty() && SDL_UpdateWindowSurfaceRects(window, runs.data(), int(runs.size())) != 0) {
        throw SdlError("cannot show the window's pixels");
    }
    if (filled && runs.empty()) XFlush(display);
}

void SurfaceOutput::Fill(int firstRow, int endRow, uint32_t colour) {
    const Rect& target = scaler->Target();
    int first = scaler->FirstRowOf(firstRow);
    int last = scaler->EndRowOf(endRow - 1);
    if (last <= first) return;
    XSetForeground(display, fillContext, colour);
    XFillRectangle(display, xWindow, fillContext, target.x, target.y + first, unsigned(target.width),
                   unsigned(last - first));
}

}  // namespace window
