// How a host sets up the emulated PC before powering it on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/emu/advert_data.h"
#include "platform/emu/font_tables.h"

namespace emu {

// A 486 writing video memory a byte at a time through a local-bus VGA:
// about 5.5 MB/s, so a whole mode 13h screen takes 11.5 ms, less than a
// frame (14.3 ms) and ahead of the beam; an I/O port access about 1 us.
constexpr uint32_t kDefaultVideoWriteNs = 180;
constexpr uint32_t kDefaultPortAccessNs = 1000;

struct MachineConfig {
    uint8_t startupMode = 0x03;                    // any mode the video BIOS sets
    bool startupTallText = false;                  // text mode with the ROM 8x8 font: 50 rows
    uint32_t videoWriteNs = kDefaultVideoWriteNs;  // 0: instantaneous
    uint32_t portAccessNs = kDefaultPortAccessNs;  // 0: instantaneous
    // Frame::rgb filled in besides Frame::pixels; a host that draws only
    // the packed pixels leaves it out, and the scanout's stores with it.
    bool frameRgb = true;
    // The video BIOS's ROM fonts (code page 437); the built-in ones by default.
    Font8x8 font8x8 = BuiltInFont8x8();
    Font8x16 font8x16 = BuiltInFont8x16();
    // What the text screen shows before the program starts.
    std::vector<std::string> startupScreen = {"C:\\>ZINTHOS"};
    // What the show plays: the show as it comes by default, or a board's
    // own advert. The show reads it for the length of each run.
    AdvertData advert = DefaultAdvertData();

    static Font8x8 BuiltInFont8x8();
    static Font8x16 BuiltInFont8x16();
};

}  // namespace emu
