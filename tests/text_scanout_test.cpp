// The text-mode scanout takes its geometry from the VGA, not from what a
// program writes into the BIOS data area.
#include <gtest/gtest.h>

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
    machine.frameSink = &tap;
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

}  // namespace
