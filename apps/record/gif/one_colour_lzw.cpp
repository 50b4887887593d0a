#include "gif/one_colour_lzw.h"

#include <algorithm>

namespace record {

namespace {

// GIF's LZW for 8-bit pixels: codes 0 to 255 are the pixels themselves,
// then the clear and end codes, then the table's strings, in codes of 9
// bits growing to at most 12.
constexpr int kMinimumCodeSize = 8;
constexpr uint32_t kClearCode = 1u << kMinimumCodeSize;
constexpr uint32_t kEndCode = kClearCode + 1;
constexpr uint32_t kFirstStringCode = kClearCode + 2;
constexpr int kWidestCode = 12;
// giflib clears the table when its next code would be this one.
constexpr uint32_t kClearAtCode = (1u << kWidestCode) - 1;
constexpr size_t kSubBlockBytes = 255;

// Codes packed least significant bit first.
class CodeStream {
public:
    void Put(uint32_t code, int bits) {
        pending |= uint64_t{code} << pendingBits;
        pendingBits += bits;
        while (pendingBits >= 8) {
            bytes.push_back(uint8_t(pending));
            pending >>= 8;
            pendingBits -= 8;
        }
    }
    // The code size byte and the bytes in sub-blocks.
    std::vector<uint8_t> Finish() {
        if (pendingBits > 0) bytes.push_back(uint8_t(pending));
        std::vector<uint8_t> data{kMinimumCodeSize};
        for (size_t at = 0; at < bytes.size(); at += kSubBlockBytes) {
            const size_t length = std::min(kSubBlockBytes, bytes.size() - at);
            data.push_back(uint8_t(length));
            data.insert(data.end(), bytes.begin() + at, bytes.begin() + at + length);
        }
        data.push_back(0);
        return data;
    }

private:
    std::vector<uint8_t> bytes;
    uint64_t pending = 0;
    int pendingBits = 0;
};

}  // namespace

std::vector<uint8_t> OneColourImageData(uint8_t index, uint64_t pixels) {
    CodeStream out;
    int bits = kMinimumCodeSize + 1;
    uint32_t nextCode = kFirstStringCode;
    // Each code goes out as wide as the table is; once the next free code
    // no longer fits in that width, the codes after it are a bit wider.
    auto put = [&](uint32_t code) {
        out.Put(code, bits);
        if (nextCode >= (1u << bits) && bits < kWidestCode) ++bits;
    };
    put(kClearCode);
    uint64_t longest = 1;  // the longest run of `index` the table has a code for
    for (uint64_t left = pixels; left > 0;) {
        const uint64_t run = std::min(longest, left);
        put(run == 1 ? index : kFirstStringCode + uint32_t(run - 2));
        left -= run;
        if (left == 0) break;
        // The run with the next pixel becomes a string of the table, or
        // the table starts again when full.
        if (nextCode >= kClearAtCode) {
            put(kClearCode);
            bits = kMinimumCodeSize + 1;
            nextCode = kFirstStringCode;
            longest = 1;
        } else {
            ++nextCode;
            longest = run + 1;
        }
    }
    put(kEndCode);
    return out.Finish();
}

}  // namespace record
