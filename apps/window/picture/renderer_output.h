// The picture through SDL's renderer: a texture of the frame's pixels,
// drawn by the graphics card into the 4:3 rectangle and presented with
// vsync where the display offers it.
#pragma once

#include "picture/picture_output.h"

namespace window {

class RendererOutput : public PictureOutput {
public:
    explicit RendererOutput(SDL_Window* window);  // throws SdlError
    ~RendererOutput() override;
    RendererOutput(const RendererOutput&) = delete;
    RendererOutput& operator=(const RendererOutput&) = delete;

    void Show(const PackedPicture& picture) override;
    void Redraw(const PackedPicture& picture) override;
    void DeviceLost() override;

private:
    void Upload(const PackedPicture& picture);
    void Draw(const PackedPicture& picture);

    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;  // the frame's pixels, one to one
    int textureWidth = 0;
    int textureHeight = 0;
    // The texture missed pictures of one colour (drawn as fills): the next
    // picture of more goes up whole.
    bool textureBehind = false;
};

}  // namespace window
