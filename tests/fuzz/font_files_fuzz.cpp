// The recorder's font loaders (--font8, --font16) with any file contents.
//
// Input: the whole of it is the file, offered to both loaders.
//
// Checked: a file of the wrong size is refused with a message that begins
// with the file's name and gives both sizes; a file of the right size
// loads byte for byte. A machine built with the loaded font answers
// interrupt 10h AX=1130h with the font's tables (BH=3 and 4: the 8x8
// font's halves, BH=6: the 8x16 font), and draws every code with both
// renderer variants, each glyph's lit pixels in the variant's band and
// no others, without a memory error.
#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line/font_files.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/machine_slot.h"
#include "platform/emu/machine/machine.h"
#include "text/sparkle_text.h"

namespace {

const std::string kFileName = "fonts/dump.bin";

constexpr uint8_t kSelector8x8UpperHalf = 4;  // AX=1130h BH=4: codes 128 to 255 of the 8x8 font
constexpr size_t kHalf8x8 = emu::kFont8x8Bytes / 2;

// The renderer's colours (sparkle_text.cpp).
constexpr uint8_t kShadow = 128;

struct Variant {
    bool is8x16;
    uint8_t selector;
    uint8_t height;
    uint8_t bandFirst, bandLast;
};

constexpr Variant kDrawings[] = {
    {false, kRomFont8x8Selector, 8, 137, 143},    // codes 128 up lie past the table: nothing
    {false, kSelector8x8UpperHalf, 8, 137, 143},  // the upper half, as codes 0 to 127
    {true, kRomFont8x16Selector, 16, 140, 144},
};
constexpr size_t kDrawingCount = sizeof kDrawings / sizeof kDrawings[0];

// Cells 1 to 39 of a row of text fill columns 8 to 319; each row of text
// is one glyph and its shadow row high.
constexpr uint16_t kCellsPerRow = 39;
constexpr uint16_t kCellWidth = 8;

struct Run {
    std::array<RomFont, kDrawingCount> tables;
    std::array<std::vector<uint8_t>, kDrawingCount> screens;
    emu::Machine* machine;
} run;

void DrawEveryCode() {
    for (size_t d = 0; d < kDrawingCount; ++d) {
        const Variant& variant = kDrawings[d];
        SetVideoMode(kMode13h);
        run.tables[d] = GetRomFont(variant.selector);
        SelectRomFont(variant.selector);
        char codes[256];
        for (int i = 0; i < 256; ++i) codes[i] = static_cast<char>(i);
        for (uint16_t first = 0; first < 256; first = static_cast<uint16_t>(first + kCellsPerRow)) {
            uint16_t count = std::min<uint16_t>(kCellsPerRow, static_cast<uint16_t>(256 - first));
            Text text{codes + first, static_cast<uint8_t>(count)};
            uint16_t y = static_cast<uint16_t>(first / kCellsPerRow * (variant.height + 1));
            if (variant.is8x16) {
                DrawSparkleText8x16(0, y, text);
            } else {
                DrawSparkleText8x8(0, y, text);
            }
        }
        const uint8_t* window = &run.machine->memory.bytes[emu::kGraphicsMemory];
        run.screens[d].assign(window, window + kFrameBufferBytes);
    }
}

// The glyph of `code` as the drawing's table holds it, or none past its end.
std::optional<std::span<const uint8_t>> Glyph(const emu::Machine& machine, size_t drawing, int code) {
    const Variant& variant = kDrawings[drawing];
    if (variant.is8x16) return std::span<const uint8_t>(&machine.config.font8x16[code * 16], 16);
    if (code >= 128) return std::nullopt;
    size_t base = variant.selector == kSelector8x8UpperHalf ? kHalf8x8 : 0;
    return std::span<const uint8_t>(&machine.config.font8x8[base + code * 8], 8);
}

void CheckMachine(const emu::MachineConfig& config) {
    static fuzz::MachineSlot slot;
    emu::Machine* machine = &slot.PowerOn(config);
    run.machine = machine;
    emu::RunResult result = emu::RunProgram(*machine, DrawEveryCode);
    fuzz::Check(result.exited, "the drawing program ends");

    const std::span<const uint8_t> tables[kDrawingCount] = {
        {config.font8x8.data(), kHalf8x8},
        {config.font8x8.data() + kHalf8x8, kHalf8x8},
        {config.font8x16.data(), config.font8x16.size()},
    };
    for (size_t d = 0; d < kDrawingCount; ++d) {
        const RomFont& table = run.tables[d];
        for (size_t i = 0; i < tables[d].size(); ++i) {
            uint32_t address = emu::LinearAddress(table.segment, static_cast<uint16_t>(table.offset + i));
            fuzz::Check(machine->memory.Read(address) == tables[d][i], "AX=1130h answers the loaded font's table");
        }
        const Variant& variant = kDrawings[d];
        const std::vector<uint8_t>& screen = run.screens[d];
        for (int code = 0; code < 256; ++code) {
            std::optional<std::span<const uint8_t>> glyph = Glyph(*machine, d, code);
            int left = (code % kCellsPerRow + 1) * kCellWidth;
            int top = code / kCellsPerRow * (variant.height + 1);
            for (int r = 0; r < variant.height; ++r) {
                for (int c = 0; c < 8; ++c) {
                    uint8_t pixel = screen[size_t(top + r) * kScreenWidth + size_t(left + c)];
                    bool lit = glyph && ((*glyph)[r] & (0x80 >> c));
                    bool inBand = pixel >= variant.bandFirst && pixel <= variant.bandLast;
                    fuzz::Check(lit == inBand, "a glyph's lit pixels, and only those, get the band's colours");
                    fuzz::Check(inBand || pixel == 0 || pixel == kShadow, "an unlit pixel is background or shadow");
                }
            }
        }
    }
}

// The loader's answer for `bytes`: the font, or none after a message
// checked here.
template <size_t Bytes, typename Load>
std::optional<std::array<uint8_t, Bytes>> TryLoad(std::span<const uint8_t> bytes, Load load) {
    try {
        std::array<uint8_t, Bytes> font = load(bytes, kFileName);
        fuzz::Check(bytes.size() == Bytes, "a font of the wrong size is refused");
        fuzz::Check(std::equal(font.begin(), font.end(), bytes.begin()), "a font loads byte for byte");
        return font;
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        fuzz::Check(bytes.size() != Bytes, "a font of the right size loads");
        fuzz::Check(message.rfind(kFileName + ": ", 0) == 0, "the message begins with the file's name");
        fuzz::Check(message.find(std::to_string(Bytes) + " bytes") != std::string::npos,
                    "the message gives the size a font has");
        std::string size =
            " has " + (bytes.size() > Bytes ? "more than " + std::to_string(Bytes) : std::to_string(bytes.size()));
        fuzz::Check(message.size() >= size.size() &&
                        message.compare(message.size() - size.size(), size.size(), size) == 0,
                    "the message ends with the file's size");
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    auto font8x8 = TryLoad<emu::kFont8x8Bytes>(bytes, record::Font8x8FromBytes);
    auto font8x16 = TryLoad<emu::kFont8x16Bytes>(bytes, record::Font8x16FromBytes);
    if (!font8x8 && !font8x16) return 0;
    emu::MachineConfig config;
    if (font8x8) config.font8x8 = *font8x8;
    if (font8x16) config.font8x16 = *font8x16;
    CheckMachine(config);
    return 0;
}
