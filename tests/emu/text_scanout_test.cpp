// The text-mode scanout takes its geometry from the VGA, not from what a
// program writes into the BIOS data area, and draws the loaded font
// whatever character height the CRT controller is set to.
#include <gtest/gtest.h>

#include <optional>

#include "platform/bios_data_area.h"
#include "platform/vga.h"
#include "support/harness.h"

namespace {

uint16_t writtenColumns;

struct ColumnsCase {
    const char* name;
    uint8_t mode;
    uint16_t bdaColumns;  // what the program stores in the column count
    int width;            // the frames' width in pixels, 8 a character
};

void PrintTo(const ColumnsCase& c, std::ostream* out) { *out << c.name; }

class TextScanoutWidth : public testing::TestWithParam<ColumnsCase> {};

// A column count of FFFFh once made every frame 524,280 pixels wide (630 MB
// of picture), and 0 made it empty.
TEST_P(TextScanoutWidth, FollowsTheModeWhateverTheBiosDataAreaSays) {
    emu::MachineConfig config;
    config.startupMode = GetParam().mode;
    emu::Machine machine(config);
    writtenColumns = GetParam().bdaColumns;
    std::vector<int> widths;
    test::FrameTap tap;
    tap.onFrame = [&](const emu::Frame& frame) { widths.push_back(frame.width); };
    machine.display = &tap;
    emu::RunProgram(machine, [] {
        WriteFarWord(kBiosDataSegment, kBdaColumns, writtenColumns);
        for (int frame = 0; frame < 3; ++frame) WaitRetrace();
    });
    ASSERT_GE(widths.size(), 2u);
    for (int width : widths) EXPECT_EQ(width, GetParam().width);
    EXPECT_EQ(test::BdaWord(machine, kBdaColumns), GetParam().bdaColumns);  // the program's value stays
}

INSTANTIATE_TEST_SUITE_P(Modes, TextScanoutWidth,
                         testing::Values(ColumnsCase{"mode3_widest_count", 0x03, 0xFFFF, 640},
                                         ColumnsCase{"mode3_no_columns", 0x03, 0, 640},
                                         ColumnsCase{"mode3_132_columns", 0x03, 132, 640},
                                         ColumnsCase{"mode1_80_columns", 0x01, 80, 320},
                                         ColumnsCase{"mode7_widest_count", 0x07, 0xFFFF, 640}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeightCase {
    const char* name;
    bool tallTextFont;   // the 8x8 font loaded (50 rows), else the 8x16 one
    uint8_t crtcHeight;  // character height written to CRTC register 09h
    int litRows;         // of a full-block character's cell
};

void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.name; }

class TextScanoutCharacterHeight : public testing::TestWithParam<HeightCase> {};

uint8_t writtenMaxScanLine;

// The CRT controller's height decides the cell; the font decides the
// glyph. An 8x8 font in 16-line cells once read each glyph at 16 bytes a
// glyph, past the end of the 2,048-byte table.
TEST_P(TextScanoutCharacterHeight, DrawsTheLoadedGlyphAndBlankLinesBelowIt) {
    constexpr uint8_t kFullBlock = 0xDB;
    constexpr uint8_t kGreyOnBlack = 0x07;
    emu::MachineConfig config;
    config.startupTallText = GetParam().tallTextFont;
    emu::Machine machine(config);
    writtenMaxScanLine = uint8_t(GetParam().crtcHeight - 1);
    std::optional<emu::Frame> last;
    test::FrameTap tap;
    tap.onFrame = [&](const emu::Frame& frame) { last = frame; };
    machine.display = &tap;
    emu::RunProgram(machine, [] {
        WriteFarByte(0xB800, 0, kFullBlock);
        WriteFarByte(0xB800, 1, kGreyOnBlack);
        WritePort(0x3D4, 0x09);  // CRTC maximum scan line
        WritePort(0x3D5, writtenMaxScanLine);
        for (int frame = 0; frame < 3; ++frame) WaitRetrace();
    });
    ASSERT_TRUE(last.has_value());
    const uint8_t lit = machine.vga.attributePalette[kGreyOnBlack & 0x0F];
    const uint8_t dark = machine.vga.attributePalette[kGreyOnBlack >> 4];
    for (int y = 0; y < GetParam().crtcHeight; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(last->indices[size_t(y) * last->width + x], y < GetParam().litRows ? lit : dark)
                << "line " << y << ", pixel " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextScanoutCharacterHeight,
                         testing::Values(HeightCase{"font8x8_in_16_lines", true, 16, 8},
                                         HeightCase{"font8x8_in_8_lines", true, 8, 8},
                                         HeightCase{"font8x16_in_8_lines", false, 8, 8},
                                         HeightCase{"font8x16_in_16_lines", false, 16, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
