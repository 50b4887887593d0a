#include "packed_advert.h"

#include <cstring>
#include <stdexcept>

#include "advert_table_of.h"
#include "show/packed_advert.h"

namespace advert {

namespace {

// A record's offset, count, stride and step.
constexpr size_t kRecordHeaderBytes = 5;
constexpr size_t kMostRecordBytes = UINT8_MAX;
// A ramp costs its header and one byte; copying its bytes costs one each.
constexpr size_t kShortestRamp = 3;

void PutWord(std::vector<uint8_t>& out, size_t value) {
    if (value > UINT16_MAX) throw std::length_error("a packed advert's word past 16 bits");
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Bytes of the table at one stride: the palette's reds, greens or blues,
// or the bytes before the palette or after it.
struct Plane {
    const uint8_t* table;
    size_t first;   // offset of the first
    size_t stride;  // from one to the next
    size_t count;

    uint8_t At(size_t i) const { return table[first + i * stride]; }

    // How many from i on go up by one step, the same all along (a step of
    // kCopyStep cannot be written as one).
    size_t RampFrom(size_t i) const {
        if (i + 1 >= count) return 1;
        uint8_t step = static_cast<uint8_t>(At(i + 1) - At(i));
        if (step == kCopyStep) return 1;
        size_t length = 2;
        while (i + length < count && length < kMostRecordBytes &&
               static_cast<uint8_t>(At(i + length) - At(i + length - 1)) == step) {
            ++length;
        }
        return length;
    }
};

void PutRecord(std::vector<uint8_t>& out, const Plane& plane, size_t i, size_t count, uint8_t step) {
    PutWord(out, plane.first + i * plane.stride);
    out.push_back(static_cast<uint8_t>(count));
    out.push_back(static_cast<uint8_t>(plane.stride));
    out.push_back(step);
    if (step != kCopyStep) {
        out.push_back(plane.At(i));
        return;
    }
    for (size_t k = 0; k < count; ++k) out.push_back(plane.At(i + k));
}

// The plane's bytes that are not zero, as ramps where they climb (or stay)
// by one step long enough to pay, and copies between, which take in runs
// of zeros too short to be worth a record of their own.
void PutPlane(std::vector<uint8_t>& out, const Plane& plane) {
    size_t i = 0;
    while (i < plane.count) {
        if (plane.At(i) == 0) {
            ++i;
            continue;
        }
        size_t ramp = plane.RampFrom(i);
        if (ramp >= kShortestRamp) {
            PutRecord(out, plane, i, ramp, static_cast<uint8_t>(plane.At(i + 1) - plane.At(i)));
            i += ramp;
            continue;
        }
        size_t end = i + 1;
        while (end < plane.count && end - i < kMostRecordBytes && plane.RampFrom(end) < kRecordHeaderBytes + 1) {
            size_t zeros = 0;
            while (end + zeros < plane.count && plane.At(end + zeros) == 0) ++zeros;
            if (zeros == 0) {
                ++end;
            } else if (zeros < kRecordHeaderBytes && end + zeros < plane.count &&
                       end + zeros - i < kMostRecordBytes) {
                end += zeros;
            } else {
                break;
            }
        }
        PutRecord(out, plane, i, end - i, kCopyStep);
        i = end;
    }
}

}  // namespace

std::vector<uint8_t> PackAdvert(const Advert& advert) {
    AdvertTable table = TableOf(advert);
    uint8_t bytes[kAdvertTableBytes];
    std::memcpy(bytes, &table, sizeof bytes);
    const size_t palette = offsetof(AdvertTable, scenePalette);
    const size_t text = offsetof(AdvertTable, textBytes);

    std::vector<uint8_t> out;
    PutPlane(out, {bytes, 0, 1, palette});
    for (size_t component = 0; component < 3; ++component) {
        PutPlane(out, {bytes, palette + component, 3, kScenePaletteEntries});
    }
    PutPlane(out, {bytes, text, 1, sizeof bytes - text});
    PutWord(out, 0);
    out.push_back(0);  // a record of no bytes: the end
    return out;
}

}  // namespace advert
