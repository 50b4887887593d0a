#include "picture/nearest_scaler.h"

#include <algorithm>
#include <cstring>

#include "centre_samples.h"

namespace window {

NearestScaler::NearestScaler(int pictureWidth, int pictureHeight, Rect targetRect)
    : target(targetRect),
      columnSource(host::CentreSamples(pictureWidth, target.width)),
      rowSource(host::CentreSamples(pictureHeight, target.height)),
      rowFirst(size_t(pictureHeight) + 1, target.height) {
    // Rows map in order, so each picture row covers one run of output rows.
    for (int y = target.height; y-- > 0;) rowFirst[rowSource[y]] = y;
    // A picture row that no output row shows starts where the next begins.
    for (int row = pictureHeight; row-- > 0;) {
        rowFirst[row] = std::min(rowFirst[row], rowFirst[row + 1]);
    }
}

void NearestScaler::Draw(const PackedPicture& picture, int firstRow, int endRow, uint32_t* output, int pitch) const {
    for (int row = firstRow; row < endRow; ++row) {
        int first = FirstRowOf(row);
        int end = EndRowOf(row);
        if (first == end) continue;
        const uint32_t* source = picture.Row(row);
        uint32_t* line = output + size_t(target.y + first) * pitch + target.x;
        for (int x = 0; x < target.width; ++x) line[x] = source[columnSource[x]];
        // The rows below show the same picture row: copies of the first.
        for (int y = first + 1; y < end; ++y) {
            std::memcpy(output + size_t(target.y + y) * pitch + target.x, line,
                        size_t(target.width) * sizeof(uint32_t));
        }
    }
}

}  // namespace window
