// Nearest-neighbour scaling of the picture into a 32-bit pixel buffer,
// for drawing without a graphics card's help. Each output pixel takes the
// picture pixel under its centre, so every output colour is one the VGA
// sent: no blending, sharp edges, at any size.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/packed_picture.h"
#include "picture/picture_layout.h"

namespace window {

// The output rows and columns each picture row and column covers, for one
// picture size in one rectangle.
class NearestScaler {
public:
    NearestScaler(int pictureWidth, int pictureHeight, Rect target);

    const Rect& Target() const { return target; }
    // The picture pixel under the centre of output pixel (x, y) of the
    // target rectangle (0, 0 at its corner).
    int SourceColumn(int x) const { return columnSource[x]; }
    int SourceRow(int y) const { return rowSource[y]; }
    // Output rows [first, end) of the target rectangle that show picture
    // row `row` (empty when the target is shorter than the picture).
    int FirstRowOf(int row) const { return rowFirst[row]; }
    int EndRowOf(int row) const { return rowFirst[row + 1]; }

    // Draws picture rows [firstRow, endRow) into `output` (pitch in
    // pixels), whose pixel (0, 0) is the output's corner, not the target's.
    void Draw(const PackedPicture& picture, int firstRow, int endRow, uint32_t* output, int pitch) const;

private:
    Rect target;
    std::vector<int> columnSource;  // target.width
    std::vector<int> rowSource;     // target.height
    std::vector<int> rowFirst;      // picture height + 1
};

}  // namespace window
