#include "picture/picture_output.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "picture/renderer_output.h"
#include "picture/surface_output.h"

namespace window {

namespace {

// The X extensions through which clients render on the graphics card
// directly: Mesa's drivers (DRI2, DRI3) and NVIDIA's own (NV-GLX). A
// server with none of them (Xvfb, VNC, X over ssh) only renders OpenGL in
// software.
constexpr const char* kDirectRenderingExtensions[] = {"DRI3", "DRI2", "NV-GLX"};

bool X11HasDirectRendering(Display* display) {
    for (const char* extension : kDirectRenderingExtensions) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error)) return true;
    }
    return false;
}

bool RendersOnGraphicsCard(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;  // not knowing: let SDL decide
    if (info.subsystem == SDL_SYSWM_X11) return X11HasDirectRendering(info.info.x11.display);
    return true;  // Wayland and the rest compose with the graphics card
}

bool RendererRequested() {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver && *driver;
}

}  // namespace

Size VisibleSize(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {width, height};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {width, height};
    return {std::min(width, attributes.width), std::min(height, attributes.height)};
}

std::unique_ptr<PictureOutput> OpenPictureOutput(SDL_Window* window) {
    if (RendererRequested() || RendersOnGraphicsCard(window)) {
        return std::make_unique<RendererOutput>(window);
    }
    return std::make_unique<SurfaceOutput>(window);
}

}  // namespace window
