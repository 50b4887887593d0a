// The run of frame-buffer stores against the same stores one at a time,
// and the frame's packed pixels, row marks and one-colour note against its
// RGB picture, over whole shows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/emu/emulated_pc.h"
#include "platform/vga.h"
#include "show/show.h"
#include "support/harness.h"
#include "support/picture_hash.h"

namespace {

// ---- FillFrameBuffer ----

struct FillCase {
    // Becomes the test's name suffix unchanged, so it may hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    uint16_t offset;
    uint16_t count;
    // Goes into the machine's videoWriteNs, the machine time that one store costs; 0 makes the
    // stores free.
    uint32_t writeNs;
};

// FillProgram takes no arguments, so the case and the way of storing reach it through these two
// globals. RunFill sets both before it starts the program.
FillCase fill;
bool storeByByte;

// Sets mode 13h, makes the stores one way or the other, and lets the beam
// scan two more frames.
void FillProgram() {
    SetVideoMode(kMode13h);
    WaitRetrace();
    if (storeByByte) {
        // The cast wraps the address at 64 KB, which the run of stores has to match: from offset
        // 65000, store 536 goes to offset 0 and the last of 2000 goes to 1463.
        for (uint32_t i = 0; i < fill.count; ++i) WriteFrameBufferByte(uint16_t(fill.offset + i), 0x2A);
    } else {
        FillFrameBuffer(fill.offset, fill.count, 0x2A);
    }
    WaitRetrace();
    WaitRetrace();
}

// Everything about a run that the two ways of storing must agree on: what the beam showed and
// when, how long the program took, how many stores were counted and what memory holds at the end.
struct FillOutcome {
    std::vector<uint64_t> frames;  // number, start, picture hash, a frame each
    uint64_t endNs = 0;
    uint64_t videoWrites = 0;
    std::vector<uint8_t> window;
};

// Runs the fill once on a fresh machine, so that memory, clock and write count start the same for
// both ways. The tap records each frame during the run; the end time, count and window are read
// afterwards.
FillOutcome RunFill(const FillCase& c, bool byByte) {
    emu::MachineConfig config;
    config.videoWriteNs = c.writeNs;
    emu::Machine machine(config);
    FillOutcome outcome;
    test::FrameTap tap;
    tap.onFrame = [&](const emu::Frame& frame) {
        // Three numbers a frame in one flat list let a plain vector comparison cover the number of
        // frames, their timing and their pictures at once.
        outcome.frames.insert(outcome.frames.end(), {frame.number, frame.startNs, test::HashBytes(frame.rgb)});
    };
    machine.display = &tap;
    fill = c;
    storeByByte = byByte;
    outcome.endNs = emu::RunProgram(machine, FillProgram).endNs;
    outcome.videoWrites = machine.time.videoWrites;
    const uint8_t* window = machine.memory.bytes.data() + emu::kGraphicsMemory;
    // Copied out because the machine, and the memory the pointer leads into, go away when this
    // function returns.
    outcome.window.assign(window, window + emu::kGraphicsWindowBytes);
    return outcome;
}

class FrameBufferFill : public testing::TestWithParam<FillCase> {};

// Equal memory at the end is not enough. A store made too early or too late relative to the beam
// can show in one frame and be gone from the next, so the frame hashes and the end time are
// compared as well.
TEST_P(FrameBufferFill, StoresAndTimesAsTheStoresOneAtATime) {
    FillOutcome run = RunFill(GetParam(), false);
    FillOutcome bytes = RunFill(GetParam(), true);
    EXPECT_EQ(run.window, bytes.window);
    EXPECT_EQ(run.videoWrites, bytes.videoWrites);
    EXPECT_EQ(run.endNs, bytes.endNs);
    EXPECT_EQ(run.frames, bytes.frames) << "the beam saw the stores at other times";
}

// The cases reach the edges of the run: 64000 bytes are all 320 x 200 pixels, offset 31999 is the
// last pixel of row 99 (99 * 320 + 319), and a count of 0 must neither store nor take time. The
// slow case needs 30000 * 1000 ns = 30 ms for its stores alone, about two frames at mode 13h's 70
// Hz, so the beam passes while the run is under way.
INSTANTIATE_TEST_SUITE_P(Runs, FrameBufferFill,
                         testing::Values(FillCase{"whole_screen", 0, 64000, emu::kDefaultVideoWriteNs},
                                         FillCase{"wrapping_at_the_window_end", 65000, 2000,
                                                  emu::kDefaultVideoWriteNs},
                                         FillCase{"slow_writes_over_several_frames", 100, 30000, 1000},
                                         FillCase{"one_byte", 31999, 1, emu::kDefaultVideoWriteNs},
                                         FillCase{"none", 500, 0, emu::kDefaultVideoWriteNs},
                                         FillCase{"instantaneous_writes", 0, 64000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the frame's forms ----

struct FormsCase {
    const char* name;
    uint8_t startupMode;
    bool tallText;
};

class FrameForms : public testing::TestWithParam<FormsCase> {};

// Every frame of a whole show: the packed pixels are the RGB picture's,
// the row marks say exactly which rows differ from the frame before, the
// frame is marked changed exactly when a pixel or an index differs, and
// it is of one colour exactly when all its pixels are.
TEST_P(FrameForms, PixelsRowMarksAndOneColourAgreeWithThePicture) {
    // The start mode is set in the config because the machine is built from it; the show then
    // begins from that text screen.
    emu::MachineConfig config;
    config.startupMode = GetParam().startupMode;
    config.startupTallText = GetParam().tallText;
    emu::EmulatedPc pc(config);
    pc.TypeKeyBeforeStart(emu::HostKey::Space);
    // Counts disagreements instead of expecting on each pixel, so that one fault gives a single
    // number and not thousands of failure lines. The last* members hold the frame before, against
    // which the row marks and the change flag are judged.
    struct Checker : emu::Display {
        std::vector<uint32_t> last;
        std::vector<uint8_t> lastIndices;
        int lastWidth = 0, lastHeight = 0;
        size_t frames = 0, wrongPixels = 0, wrongMarks = 0, wrongChanged = 0, wrongOneColour = 0;
        size_t oneColourFrames = 0;
        bool FrameDone(const emu::Frame& frame) override {
            ++frames;
            const size_t count = size_t(frame.width) * frame.height;
            bool sameFirst = true;
            for (size_t p = 0; p < count; ++p) {
                const uint8_t* rgb = &frame.rgb[p * 3];
                // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, with the top
                // byte zero: 255, 130, 4 packs to 0xFF8204.
                wrongPixels += frame.pixels[p] != (uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
                sameFirst = sameFirst && frame.pixels[p] == frame.pixels[0];
            }
            // On the first frame the last size is 0 x 0, so it counts as resized and all its rows
            // must be marked.
            const bool resized = frame.width != lastWidth || frame.height != lastHeight;
            bool anyRow = false;
            for (int y = 0; y < frame.height; ++y) {
                // The resized test has to come first: it keeps memcmp from reading the old pixels
                // when there are none yet or when their rows have another length. The 4 is the
                // bytes in a packed pixel.
                const bool differs = resized || std::memcmp(frame.Row(y), &last[size_t(y) * frame.width],
                                                            size_t(frame.width) * 4) != 0;
                wrongMarks += bool(frame.rowChanged[size_t(y)]) != differs;
                anyRow = anyRow || differs;
            }
            // Indices count on their own because two palette entries can hold the same colour: a
            // pixel that moves from one to the other changes its index but neither its colour nor
            // its row's mark.
            wrongChanged += frame.changed != (anyRow || frame.indices != lastIndices);
            // The colour is compared only when the frame really is of one colour; otherwise its
            // value is left open.
            wrongOneColour += frame.oneColour != sameFirst || (sameFirst && frame.colour != frame.pixels[0]);
            oneColourFrames += frame.oneColour;
            // Updated after the checks, since these become the frame before for the next call.
            last = frame.pixels;
            lastIndices = frame.indices;
            lastWidth = frame.width;
            lastHeight = frame.height;
            return true;
        }
    } checker;
    ASSERT_TRUE(pc.Run(RunShow, checker).exited);
    EXPECT_EQ(checker.wrongPixels, 0u);
    EXPECT_EQ(checker.wrongMarks, 0u);
    EXPECT_EQ(checker.wrongChanged, 0u);
    EXPECT_EQ(checker.wrongOneColour, 0u);
    // The black second and both fades: the path was taken.
    EXPECT_GT(checker.oneColourFrames, 128u) << "of " << checker.frames;
}

INSTANTIATE_TEST_SUITE_P(Starts, FrameForms,
                         testing::Values(FormsCase{"FromMode3", 0x03, false}, FormsCase{"From80x50", 0x03, true},
                                         FormsCase{"FromMode7", 0x07, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A machine without the RGB form: the same frames in every other form.
TEST(FrameForms, LeavingOutRgbChangesNothingElse) {
    // Plays the show with or without the RGB form and returns the display with its digests. Both
    // calls return the same local type, so the two runs can be compared member by member.
    auto digests = [](bool frameRgb) {
        emu::MachineConfig config;
        config.frameRgb = frameRgb;
        emu::EmulatedPc pc(config);
        pc.TypeKeyBeforeStart(emu::HostKey::Space);
        struct Digests : emu::Display {
            std::vector<uint64_t> frames;
            size_t rgbBytes = 0;
            bool FrameDone(const emu::Frame& frame) override {
                std::vector<uint8_t> packed(frame.pixels.size() * 4);
                std::memcpy(packed.data(), frame.pixels.data(), packed.size());
                std::vector<uint8_t> marks = frame.rowChanged;
                // The two flags are appended to the row marks, so one hash covers all three.
                marks.push_back(uint8_t(frame.changed));
                marks.push_back(uint8_t(frame.oneColour));
                frames.insert(frames.end(), {frame.number, frame.startNs, test::HashBytes(packed),
                                             test::HashBytes(frame.indices), test::HashBytes(marks), frame.colour});
                rgbBytes += frame.rgb.size();
                return true;
            }
        } display;
        pc.Run(RunShow, display);
        // The screen asked for outside a run is counted too, so it must also leave the RGB form
        // out.
        display.rgbBytes += pc.ScreenNow().rgb.size();
        return display;
    };
    auto with = digests(true);
    auto without = digests(false);
    EXPECT_EQ(without.frames, with.frames);
    EXPECT_EQ(without.rgbBytes, 0u);
    // Shows that the byte count does pick up RGB data when it is there, which gives the zero above
    // its meaning.
    EXPECT_GT(with.rgbBytes, 0u);
}

TEST(FrameForms, TheScreenNowIsWholeAndMarkedChanged) {
    emu::EmulatedPc pc;
    emu::Frame screen = pc.ScreenNow();
    ASSERT_EQ(screen.pixels.size(), size_t(screen.width) * screen.height);
    EXPECT_TRUE(screen.changed);
    // Compares whole vectors, so there must be one mark per row and each must be exactly 1, not
    // just non-zero.
    EXPECT_EQ(screen.rowChanged, std::vector<uint8_t>(size_t(screen.height), 1));
    EXPECT_FALSE(screen.oneColour);  // the DOS prompt
}

}  // namespace
