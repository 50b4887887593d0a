// The slot of whole frames between the show's thread and the shower's:
// the newest frame, every field of it, in buffers used again instead of
// allocated.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "frame_slot.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// Every allocation of the test program, counted.
[[gnu::noinline]] void* operator new(size_t size) {
    allocations.fetch_add(1);
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

// A frame of `width` x `height` whose every field says `number`.
emu::Frame FrameNumbered(uint64_t number, int width, int height, std::vector<uint8_t> rowChanged) {
    emu::Frame frame;
    frame.number = number;
    frame.startNs = number * 1000;
    frame.endNs = number * 1000 + 500;
    frame.mode = uint8_t(number);
    frame.width = width;
    frame.height = height;
    size_t pixels = size_t(width) * height;
    frame.rgb.assign(pixels * 3, uint8_t(number));
    frame.pixels.assign(pixels, uint32_t(number) * 0x010101);
    frame.indices.assign(pixels, uint8_t(number + 1));
    frame.dac[number % 256] = {uint8_t(number), uint8_t(number), uint8_t(number)};
    frame.paletteChangedDuringFrame = number % 2 == 1;
    frame.changed = true;
    frame.rowChanged = std::move(rowChanged);
    frame.oneColour = number % 3 == 0;
    frame.colour = uint32_t(number) * 0x010203;
    return frame;
}

void ExpectSameFrame(const emu::Frame& got, const emu::Frame& want) {
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.startNs, want.startNs);
    EXPECT_EQ(got.endNs, want.endNs);
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.rgb, want.rgb);
    EXPECT_EQ(got.pixels, want.pixels);
    EXPECT_EQ(got.indices, want.indices);
    EXPECT_EQ(got.dac, want.dac);
    EXPECT_EQ(got.paletteChangedDuringFrame, want.paletteChangedDuringFrame);
    EXPECT_EQ(got.changed, want.changed);
    EXPECT_EQ(got.rowChanged, want.rowChanged);
    EXPECT_EQ(got.oneColour, want.oneColour);
    EXPECT_EQ(got.colour, want.colour);
}

TEST(FrameSlot, HandsOverTheNewestFrameWholeAndCountsTheOnesReplaced) {
    host::FrameSlot slot;
    emu::Frame taken;
    EXPECT_FALSE(slot.Take(taken));
    emu::Frame first = FrameNumbered(4, 3, 2, {1, 1});
    EXPECT_FALSE(slot.Put(first));
    EXPECT_TRUE(slot.Full());
    EXPECT_TRUE(slot.Take(taken));
    ExpectSameFrame(taken, first);
    EXPECT_FALSE(slot.Full());
    EXPECT_FALSE(slot.Take(taken));

    // A frame taken before the next is put carries nothing of it.
    emu::Frame second = FrameNumbered(5, 3, 2, {0, 1});
    EXPECT_FALSE(slot.Put(second));
    EXPECT_TRUE(slot.Take(taken));
    ExpectSameFrame(taken, second);

    // What the show's thread does with its frame after the put is not the slot's.
    emu::Frame third = FrameNumbered(6, 3, 2, {1, 1});
    emu::Frame fourth = FrameNumbered(7, 3, 2, {1, 1});
    EXPECT_FALSE(slot.Put(third));
    EXPECT_TRUE(slot.Put(fourth));
    emu::Frame wanted = fourth;
    fourth.pixels.assign(fourth.pixels.size(), 0);
    EXPECT_TRUE(slot.Take(taken));
    ExpectSameFrame(taken, wanted);
    EXPECT_EQ(slot.Dropped(), 1u);
}

// Once both ends have a frame of the size, puts and takes only move the
// two frames' buffers between them: nothing is allocated.
TEST(FrameSlot, PutsAndTakesAllocateNothingOnceWarm) {
    host::FrameSlot slot;
    emu::Frame taken;
    emu::Frame frame = FrameNumbered(1, 320, 200, std::vector<uint8_t>(200, 1));
    for (int warm = 0; warm < 2; ++warm) {
        slot.Put(frame);
        slot.Put(frame);
        slot.Take(taken);
    }
    const uint64_t before = allocations.load();
    for (int round = 0; round < 6; ++round) {
        slot.Put(frame);
        if (round % 2 == 0) slot.Put(frame);  // a replaced frame too
        slot.Take(taken);
    }
    EXPECT_EQ(allocations.load() - before, 0u);
}

}  // namespace
