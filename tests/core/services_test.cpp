// The key read and the text screen as the services see them.
#include <gtest/gtest.h>

#include "platform/services.h"
#include "support/harness.h"

namespace {

uint8_t reads[4];

struct KeyReadCase {
    const char* name;
    // The scan code in the high byte, the character in the low byte: 0x1E61 is scan code 0x1E with
    // 'a'.
    uint16_t keystroke;
    uint8_t first, second;  // what two reads give
};

// gtest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const KeyReadCase& c, std::ostream* out) { *out << c.name; }

class KeyRead : public testing::TestWithParam<KeyReadCase> {};

TEST_P(KeyRead, GivesTheCharacterOrZeroThenTheScanCode) {
    emu::Machine machine;
    machine.StoreKeystroke(GetParam().keystroke);
    machine.StoreKeystroke(0x1C0D);  // Enter, so that the second read never waits
    emu::RunProgram(machine, [] {
        reads[0] = ReadKeyStroke();
        reads[1] = ReadKeyStroke();
    });
    EXPECT_EQ(reads[0], GetParam().first);
    EXPECT_EQ(reads[1], GetParam().second);
}

// A key without a character takes both reads, 0 and then its scan code, and leaves the Enter
// unread. The keystroke 0x0000 is the exception: it gives 3, as Ctrl-C does, and uses up one read.
INSTANTIATE_TEST_SUITE_P(Keystrokes, KeyRead,
                         testing::Values(KeyReadCase{"letter", 0x1E61, 'a', '\r'},
                                         KeyReadCase{"ctrl_c", 0x2E03, 3, '\r'},
                                         KeyReadCase{"cursor_up", 0x4800, 0, 0x48},
                                         KeyReadCase{"f10", 0x4400, 0, 0x44},
                                         KeyReadCase{"break_keystroke", 0x0000, 3, '\r'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextScreen, TheStartupScreenIsScannedOutWithThe8x16Font) {
    emu::Machine machine;
    test::FrameTap tap;
    emu::Frame first;
    tap.onFrame = [&](const emu::Frame& frame) {
        // A width of 0 means no frame has been kept yet, so later frames do not replace the first.
        if (first.width == 0) first = frame;
    };
    machine.display = &tap;
    // Gives the machine time to scan out whole frames, at roughly 14 ms each.
    emu::RunProgram(machine, [] { Pause(100); });
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 400);
    // "C:\>ZINTHOS" in light grey on black, row 0.
    const std::string prompt = "C:\\>ZINTHOS";
    for (size_t column = 0; column < prompt.size(); ++column) {
        for (int line = 0; line < 16; ++line) {
            // Each character has 16 bytes, one per line, with the leftmost pixel in the high bit:
            // 'C' is 67, so its rows start at byte 1072.
            uint8_t bits = machine.config.font8x16[uint8_t(prompt[column]) * 16 + line];
            for (int x = 0; x < 8; ++x) {
                const uint8_t* pixel = first.Pixel(int(column) * 8 + x, line);
                // Six-bit 42 scales to 42 * 255 / 63 = 170.
                uint8_t expected = (bits & (0x80 >> x)) ? 170 : 0;  // EGA light grey (42, 42, 42)
                ASSERT_EQ(pixel[0], expected) << prompt[column] << " " << x << "," << line;
            }
        }
    }
}

}  // namespace
