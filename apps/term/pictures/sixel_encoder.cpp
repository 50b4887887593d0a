/*
 * Scales an indexed picture by nearest sample and writes it as one sixel sequence. The colours in
 * use are defined first, under their palette indices, and the bands that follow name them by those
 * same numbers. Horizontal scaling is worked out once as spans of equal columns, vertical scaling
 * as a list of source rows taken six at a time. One band encoder serves the whole image, so each
 * band must leave its working tables empty for the next.
 */
#include "pictures/sixel_encoder.h"

#include <algorithm>
#include <vector>

#include "centre_samples.h"

namespace term {

namespace {

constexpr int kBandHeight = 6;
constexpr char kSixelBase = 63;  // '?': no pixel of the six set
// Below this many, repeating the character is as short as `!n`.
constexpr int kShortestRepeat = 4;

// Digits come out lowest first and are written back in reverse. The do loop makes 0 print as one
// digit; negative values are not handled.
void AppendNumber(std::string& out, int value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) out.push_back(digits[--n]);
}

void AppendRun(std::string& out, char sixel, int count) {
    if (count >= kShortestRepeat) {
        out.push_back('!');
        AppendNumber(out, count);
        out.push_back(sixel);
    } else {
        out.append(size_t(count), sixel);
    }
}

// A picture column and how many screen columns show it.
struct ColumnSpan {
    int source;
    int width;
};

// Neighbouring samples of the same source column merge, so sources 0 0 1 1 1 become spans of
// widths 2 and 3. When shrinking, columns that are not sampled get no span.
std::vector<ColumnSpan> Spans(int pictureWidth, int width) {
    std::vector<ColumnSpan> spans;
    for (int source : host::CentreSamples(pictureWidth, width)) {
        if (!spans.empty() && spans.back().source == source) {
            ++spans.back().width;
        } else {
            spans.push_back({source, 1});
        }
    }
    return spans;
}

void AppendPalette(const IndexedPicture& picture, std::string& out) {
    for (int i = 0; i < 256; ++i) {
        if (!picture.used[i]) continue;
        out.push_back('#');
        AppendNumber(out, i);
        out.append(";2;");
        for (int c = 0; c < 3; ++c) {
            if (c > 0) out.push_back(';');
            AppendNumber(out, SixelPercent(picture.palette[i][c]));
        }
    }
}

// One band's sixels, colour by colour.
class BandEncoder {
public:
    // Sized for the worst case, all 256 colours in one band, so Encode never has to grow it.
    explicit BandEncoder(size_t spans) : spanCount(spans), bits(256 * spans, 0) { slot.fill(-1); }

    // The first pass gathers each colour's bits and the spans it reaches; the second writes one
    // line per colour, in order of first appearance.
    void Encode(const IndexedPicture& picture, const std::vector<ColumnSpan>& spans, const int* rows, int rowCount,
                std::string& out) {
        colours.clear();
        for (int k = 0; k < rowCount; ++k) {
            const uint8_t* row = &picture.indices[size_t(rows[k]) * picture.width];
            for (size_t s = 0; s < spanCount; ++s) {
                uint8_t colour = row[spans[s].source];
                if (slot[colour] < 0) {
                    slot[colour] = int(colours.size());
                    colours.push_back({colour, s, s});
                }
                Presence& presence = colours[size_t(slot[colour])];
                // A later row can start further left than the row that first showed the colour, so
                // both ends may move.
                presence.first = std::min(presence.first, s);
                presence.last = std::max(presence.last, s);
                // A colour in rows 0 and 2 of a span gets 1 + 4 = 5, sent as character 68, 'D'.
                bits[size_t(slot[colour]) * spanCount + s] |= uint8_t(1 << k);
            }
        }
        bool firstColour = true;
        for (size_t c = 0; c < colours.size(); ++c) {
            const Presence& presence = colours[c];
            if (!firstColour) out.push_back('$');  // back to the band's left edge
            firstColour = false;
            out.push_back('#');
            AppendNumber(out, presence.colour);
            uint8_t* mine = &bits[c * spanCount];
            int gap = 0;
            for (size_t s = 0; s < presence.first; ++s) gap += spans[s].width;
            if (gap > 0) AppendRun(out, kSixelBase, gap);
            // No sixel is below 63, so 0 matches none and the first span starts a run.
            char run = 0;
            int runLength = 0;
            for (size_t s = presence.first; s <= presence.last; ++s) {
                char sixel = char(kSixelBase + mine[s]);
                // Cleared as it is read: the next band ORs into the same bytes, perhaps for
                // another colour.
                mine[s] = 0;
                if (sixel == run) {
                    runLength += spans[s].width;
                    continue;
                }
                if (runLength > 0) AppendRun(out, run, runLength);
                run = sixel;
                runLength = spans[s].width;
            }
            if (runLength > 0) AppendRun(out, run, runLength);
            slot[presence.colour] = -1;
        }
    }

private:
    struct Presence {
        uint8_t colour;
        size_t first;
        size_t last;
    };
    size_t spanCount;
    std::vector<uint8_t> bits;  // a row of sixel bits per colour present, by slot
    std::array<int, 256> slot;  // colour -> its row in `bits`, -1 when absent
    std::vector<Presence> colours;
};

}  // namespace

// Adding 127 before dividing rounds instead of truncating: level 2 gives 327 / 255 = 1, and 255
// gives 100.
int SixelPercent(uint8_t level) { return (level * kSixelLevels + 127) / 255; }

void AppendSixel(const IndexedPicture& picture, int width, int height, std::string& out) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) return;
    // DCS P1;P2;P3 q: P2 = 1 leaves pixels no colour sets untouched.
    out.append("\x1bP0;1;0q");
    // Raster attributes: square pixels, the image's size.
    out.append("\"1;1;");
    AppendNumber(out, width);
    out.push_back(';');
    AppendNumber(out, height);
    AppendPalette(picture, out);

    std::vector<ColumnSpan> spans = Spans(picture.width, width);
    std::vector<int> rows = host::CentreSamples(picture.height, height);
    BandEncoder band(spans.size());
    for (int top = 0; top < height; top += kBandHeight) {
        if (top > 0) out.push_back('-');  // the next band
        // The last band may be short: at height 20 it starts at 18 and has 2 rows, leaving the
        // upper four bits clear.
        int rowCount = std::min(kBandHeight, height - top);
        band.Encode(picture, spans, &rows[size_t(top)], rowCount, out);
    }
    out.append("\x1b\\");
}

}  // namespace term
