#include "show/packed_advert.h"

namespace {

struct PackedReader {
    const uint8_t* at;
    const uint8_t* end;

    uint8_t Byte() { return at < end ? *at++ : 0; }
    uint16_t Word() {
        uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
};

}  // namespace

void UnpackAdvert(const uint8_t* bytes, uint16_t length, AdvertTable& table) {
    PackedReader in = {bytes, bytes + length};

    uint8_t* to = reinterpret_cast<uint8_t*>(&table);
    for (;;) {
        uint16_t at = in.Word();
        uint8_t count = in.Byte();
        if (count == 0) break;
        uint8_t stride = in.Byte();
        uint8_t step = in.Byte();
        uint8_t value = 0;
        for (uint8_t i = 0; i < count; ++i, at = static_cast<uint16_t>(at + stride)) {
            value = i != 0 && step != kCopyStep ? static_cast<uint8_t>(value + step) : in.Byte();
            if (at < kAdvertTableBytes) to[at] = value;
        }
    }
}
