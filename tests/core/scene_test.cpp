// The scene palette, the backdrop and the flash fade.
#include <gtest/gtest.h>

#include "effects/flash_fade.h"
#include "effects/scene.h"
#include "platform/vga.h"
#include "support/harness.h"

namespace {

// Each DAC entry as the program wrote it: index, then red, green, blue.
struct DacProgram : emu::BusObserver {
    std::vector<std::array<uint8_t, 4>> entries;
    void PortWritten(uint16_t port, uint8_t value) override {
        if (port == 0x3C8) entries.push_back({value, 0, 0, 0});
        if (port == 0x3C9 && !entries.empty()) {
            auto& entry = entries.back();
            // Data writes arrive as red, green, blue. The real DAC moves on to the next index
            // after three of them, but this record does not: a fourth would overwrite red in the
            // same entry. The test's 146 entries therefore require an index write for each one.
            int component = int(dataWrites++ % 3);
            entry[1 + component] = value;
        }
        if (port == 0x3C8) dataWrites = 0;
    }
    size_t dataWrites = 0;
};

TEST(ScenePalette, ProgramsEntries0To145InOrderAndTheDacKeepsSixBits) {
    emu::Machine machine;
    DacProgram program;
    machine.observer = &program;
    emu::RunProgram(machine, [] { SetupScenePalette(); });

    ASSERT_EQ(program.entries.size(), 146u);
    for (size_t i = 0; i < program.entries.size(); ++i) EXPECT_EQ(program.entries[i][0], i);
    // As written: red of 64 to 127 is the entry's own number, 145 gets 65.
    EXPECT_EQ(program.entries[64], (std::array<uint8_t, 4>{64, 64, 0, 63}));
    EXPECT_EQ(program.entries[145], (std::array<uint8_t, 4>{145, 65, 0, 65}));
    // As held.
    struct Held {
        int entry;
        emu::DacEntry rgb;
    };
    // The DAC keeps the low six bits of what is written: red 64 is held as 0, 96 as 32, 127 as 63,
    // and the 65s of entry 145 as 1.
    for (const Held& held : {Held{0, {0, 0, 0}}, Held{63, {0, 0, 63}}, Held{64, {0, 0, 63}}, Held{96, {32, 0, 31}},
                             Held{127, {63, 0, 0}}, Held{128, {0, 0, 0}}, Held{129, {15, 0, 0}},
                             Held{137, {41, 0, 41}}, Held{144, {62, 0, 62}}, Held{145, {1, 0, 1}}}) {
        EXPECT_EQ(machine.vga.dac.entries[held.entry], held.rgb) << held.entry;
    }
}

TEST(Backdrop, PaintsRowYWithIndexYOverRows0To127) {
    emu::Machine machine;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        DrawBackdrop();
    });
    auto pixel = [&](int x, int y) { return machine.memory.Read(0xA0000 + y * 320 + x); };
    EXPECT_EQ(pixel(319, 127), 127);
    EXPECT_EQ(pixel(0, 63), 63);
    EXPECT_EQ(pixel(0, 0), 0);
    EXPECT_EQ(pixel(0, 128), 0);
    for (int y = 0; y < 128; ++y) {
        // ASSERT stops at the first wrong pixel instead of reporting up to 40960 of them.
        for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, y), y) << x << "," << y;
    }
    for (int i = 128 * 320; i < 64000; ++i) ASSERT_EQ(machine.memory.Read(0xA0000 + i), 0) << i;
}

// At each end of a retrace: when, how many video writes so far, and the
// first and last pixel.
struct RetraceEnd {
    uint64_t atNs;
    uint64_t videoWrites;
    uint8_t first, last;
};

struct FadeWatch : emu::BusObserver {
    explicit FadeWatch(emu::Machine& m) : machine(m) {}
    emu::Machine& machine;
    bool inRetrace = false;
    std::vector<RetraceEnd> retraceEnds;
    std::vector<std::pair<uint64_t, uint64_t>> dacWrites;  // time, video writes so far
    void PortRead(uint16_t port, uint8_t value) override {
        if (port != 0x3DA) return;
        bool retrace = value & 0x08;
        // A retrace's end shows only as bit 3 falling between two of the program's own reads of
        // the port, so a retrace it does not poll through leaves no record.
        if (inRetrace && !retrace) {
            retraceEnds.push_back({machine.time.now, machine.time.videoWrites, machine.memory.Read(0xA0000),
                                   machine.memory.Read(0xA0000 + 63999)});
        }
        inRetrace = retrace;
    }
    void PortWritten(uint16_t port, uint8_t) override {
        // Index writes alone are recorded, which makes one record per entry programmed.
        if (port == 0x3C8) dacWrites.push_back({machine.time.now, machine.time.videoWrites});
    }
};

TEST(FlashFade, PausesFloodsRampsAndFillsOncePerRetraceFrom63To0) {
    emu::Machine machine;
    FadeWatch watch(machine);
    static uint64_t startWrites;
    static emu::Machine* running;
    running = &machine;
    machine.observer = &watch;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        // Taken after the mode set, so that any video writes it makes stay out of the counts
        // below.
        startWrites = running->time.videoWrites;
        FlashFade(1000);
    });
    // The flood (64000 writes) comes after the pause and before the ramp.
    ASSERT_EQ(watch.dacWrites.size(), 64u);
    EXPECT_GE(watch.dacWrites.front().first, 1000 * test::kMs);
    const uint64_t fillNs = 64000 * uint64_t{machine.config.videoWriteNs};
    EXPECT_LT(watch.dacWrites.front().first, 1001 * test::kMs + fillNs);
    EXPECT_EQ(watch.dacWrites.front().second - startWrites, 64000u);
    // The first and last index writes see the same count, so nothing is drawn while the ramp is
    // being loaded.
    EXPECT_EQ(watch.dacWrites.back().second - startWrites, 64000u);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(machine.vga.dac.entries[i], (emu::DacEntry{uint8_t(i), uint8_t(i), uint8_t(i)}));

    // 64 retrace ends, one a frame, after the ramp; before each, the
    // screen holds the previous fill in full.
    ASSERT_EQ(watch.retraceEnds.size(), 64u);
    EXPECT_GT(watch.retraceEnds.front().atNs, watch.dacWrites.back().first);
    for (size_t k = 0; k < 64; ++k) {
        const RetraceEnd& end = watch.retraceEnds[k];
        // The first retrace still shows the flood in colour 15; after it come the fills, 63 at k =
        // 1 down to 1 at k = 63. The fill with 0 follows the last retrace end, so it is checked
        // after the loop.
        uint8_t shown = k == 0 ? 15 : uint8_t(64 - k);
        EXPECT_EQ(end.first, shown) << k;
        EXPECT_EQ(end.last, shown) << k;
        EXPECT_EQ(end.videoWrites - startWrites, 64000u * (k + 1)) << k;
        if (k > 0) {
            // About 70 frames a second. A fill that overran its frame would miss a retrace and
            // double this gap.
            EXPECT_NEAR(double(end.atNs - watch.retraceEnds[k - 1].atNs), 14'268'123.0, 2.0) << k;
        }
    }
    // One flood and 64 fills.
    EXPECT_EQ(machine.time.videoWrites - startWrites, 65u * 64000u);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(machine.memory.Read(0xA0000 + i), 0) << i;
}

TEST(FlashFade, LeavesEntries64AndUpAsTheyWere) {
    static std::array<emu::DacEntry, 256> before;
    static emu::Machine* running;
    // Run over both the palette the mode set leaves and the scene's, which programs entries 64 to
    // 145 itself.
    for (bool scene : {false, true}) {
        emu::Machine machine;
        running = &machine;
        static bool withScene;
        // Assigned apart from its declaration, because a static's initialiser would run on the
        // first pass only.
        withScene = scene;
        emu::RunProgram(machine, [] {
            SetVideoMode(kMode13h);
            if (withScene) SetupScenePalette();
            before = running->vga.dac.entries;
            FlashFade(0);
        });
        // Shows that the ramp was loaded, so the unchanged entries below do not merely mean that
        // the fade did nothing.
        EXPECT_EQ(machine.vga.dac.entries[15], (emu::DacEntry{15, 15, 15}));
        EXPECT_EQ(machine.vga.dac.entries[63], (emu::DacEntry{63, 63, 63}));
        for (int i = 64; i < 256; ++i) EXPECT_EQ(machine.vga.dac.entries[i], before[i]) << i;
    }
}

}  // namespace
