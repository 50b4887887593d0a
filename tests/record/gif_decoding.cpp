#include "gif_decoding.h"

#include <gif_lib.h>

#include <cstring>
#include <stdexcept>

namespace test {

DecodedGif::DecodedGif(const std::string& path) {
    int error = 0;
    gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) throw std::runtime_error(path + ": " + GifErrorString(error));
    if (DGifSlurp(gif) != GIF_OK) {
        std::string message = path + ": " + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        gif = nullptr;
        throw std::runtime_error(message);
    }
}

DecodedGif::~DecodedGif() {
    int error = 0;
    if (gif) DGifCloseFile(gif, &error);
}

int DecodedGif::Width() const { return gif->SWidth; }
int DecodedGif::Height() const { return gif->SHeight; }
size_t DecodedGif::FrameCount() const { return size_t(gif->ImageCount); }
bool DecodedGif::HasGlobalColourTable() const { return gif->SColorMap != nullptr; }

uint32_t DecodedGif::DelayCs(size_t frame) const {
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif, int(frame), &control) != GIF_OK) return 0;
    return uint32_t(control.DelayTime);
}

int DecodedGif::LocalColourCount(size_t frame) const {
    const ColorMapObject* map = gif->SavedImages[frame].ImageDesc.ColorMap;
    return map ? map->ColorCount : 0;
}

bool DecodedGif::LoopsForever() const {
    // The application block and its data sub-block come before the first image.
    for (size_t frame = 0; frame < FrameCount(); ++frame) {
        const SavedImage& image = gif->SavedImages[frame];
        for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = image.ExtensionBlocks[i];
            const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1) {
                return data.Bytes[1] == 0 && data.Bytes[2] == 0;
            }
        }
    }
    return false;
}

void DecodedGif::PaintFrame(size_t frame, std::vector<uint8_t>& rgb) const {
    const SavedImage& image = gif->SavedImages[frame];
    const GifImageDesc& desc = image.ImageDesc;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) throw std::runtime_error("a GIF frame without a colour table");
    for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
            uint8_t index = image.RasterBits[size_t(y) * desc.Width + x];
            if (index >= map->ColorCount) throw std::runtime_error("a colour index outside the table");
            const GifColorType& colour = map->Colors[index];
            uint8_t* out = &rgb[(size_t(desc.Top + y) * Width() + desc.Left + x) * 3];
            out[0] = colour.Red;
            out[1] = colour.Green;
            out[2] = colour.Blue;
        }
    }
}

}  // namespace test
