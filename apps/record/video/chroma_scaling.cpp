#include "video/chroma_scaling.h"

#include <cstring>
#include <vector>

namespace record {

void ScaleInto420(const Planes& source, int width, int height, int across, int down, const Planes& target) {
    const int outWidth = width * across, outHeight = height * down;
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* in = source.data[0] + size_t(y / down) * size_t(source.stride[0]);
        uint8_t* out = target.data[0] + size_t(y) * size_t(target.stride[0]);
        if (y % down != 0) {
            std::memcpy(out, out - target.stride[0], size_t(outWidth));
            continue;
        }
        for (int x = 0; x < width; ++x) std::memset(out + x * across, in[x], size_t(across));
    }
    // The source columns under each chroma sample's two pixels.
    std::vector<int> left(size_t(outWidth / 2)), right(size_t(outWidth / 2));
    for (int cx = 0; cx < outWidth / 2; ++cx) {
        left[size_t(cx)] = 2 * cx / across;
        right[size_t(cx)] = (2 * cx + 1) / across;
    }
    for (int plane = 1; plane < 3; ++plane) {
        for (int cy = 0; cy < outHeight / 2; ++cy) {
            const uint8_t* top = source.data[plane] + size_t(2 * cy / down) * size_t(source.stride[plane]);
            const uint8_t* bottom = source.data[plane] + size_t((2 * cy + 1) / down) * size_t(source.stride[plane]);
            uint8_t* out = target.data[plane] + size_t(cy) * size_t(target.stride[plane]);
            for (int cx = 0; cx < outWidth / 2; ++cx) {
                const size_t l = size_t(left[size_t(cx)]), r = size_t(right[size_t(cx)]);
                out[cx] = uint8_t((top[l] + top[r] + bottom[l] + bottom[r] + 2) / 4);
            }
        }
    }
}

}  // namespace record
