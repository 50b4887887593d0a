// The two pages with the real ROM fonts: where each line may write, and
// the pacing of the exit prompt.
#include <gtest/gtest.h>

#include "effects/scene.h"
#include "pages/advert_page.h"
#include "pages/greetings_page.h"
#include "platform/vga.h"
#include "support/harness.h"
#include "text/sparkle_text.h"

namespace {

struct Box {
    int top, bottom, left, right;  // inclusive
};

// The line drawn alone on a black screen: every write leaves a non-zero
// pixel (shadow 128 or a lettering shade), so the box of non-zero pixels
// is the box of all writes.
const PageLine* lineToDraw;

Box DrawnBox(const PageLine& line) {
    lineToDraw = &line;
    emu::Machine machine;
    emu::RunProgram(machine, [] { DrawPageLines(lineToDraw, 1); });
    Box box{200, -1, 320, -1};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!machine.memory.Read(0xA0000 + y * 320 + x)) continue;
            box = {std::min(box.top, y), std::max(box.bottom, y), std::min(box.left, x), std::max(box.right, x)};
        }
    }
    return box;
}

void ExpectInside(const PageLine& line, const Box& bound, const std::string& name) {
    Box drawn = DrawnBox(line);
    ASSERT_GE(drawn.bottom, 0) << name << " draws nothing";
    EXPECT_GE(drawn.top, bound.top) << name;
    EXPECT_LE(drawn.bottom, bound.bottom) << name;
    EXPECT_GE(drawn.left, bound.left) << name;
    EXPECT_LE(drawn.right, bound.right) << name;
}

TEST(AdvertPage, EveryLineStaysInsideItsExtent) {
    // Rows with the shadow; from the first lettered cell to the reach of
    // the last lettered cell's shadow.
    const Box bounds[8] = {
        {10, 26, 81, 218}, {30, 46, 74, 235}, {45, 53, 82, 227},  {60, 68, 38, 279},
        {70, 78, 38, 279}, {85, 93, 38, 263}, {95, 103, 38, 311}, {115, 123, 106, 203},
    };
    for (int i = 0; i < 8; ++i) ExpectInside(kAdvertLines[i], bounds[i], "advert line " + std::to_string(i + 1));
}

TEST(AdvertPage, NodeLinesHoldTheirNumbersInCells8To24) {
    for (int node = 0; node < 2; ++node) {
        const Text& text = kAdvertLines[5 + node].text;
        std::string line(text.bytes, text.length);
        EXPECT_EQ(line.substr(0, 7), node == 0 ? "nODE1: " : "nODE2: ");
        std::string number = line.substr(7, 17);
        for (char c : number) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << line;
        EXPECT_EQ(line.substr(24), node == 0 ? " v34 " : " v32.BIzzE");
    }
}

TEST(GreetingsPage, LinesAndPromptStepsStayInsideTheirExtents) {
    const int greetingRows[4] = {30, 60, 90, 120};
    for (int i = 0; i < 4; ++i) {
        ExpectInside(kGreetingLines[i], {greetingRows[i], greetingRows[i] + 16, 58, 243},
                     "greeting " + std::to_string(i + 1));
        const Text& text = kGreetingLines[i].text;
        EXPECT_EQ(std::string(text.bytes, 4), "\xB0\xB1\xB2\xDB");
        EXPECT_EQ(std::string(text.bytes + 19, 4), "\xDB\xB2\xB1\xB0");
    }
    std::string prompt(21, ' ');
    for (int step = 0; step < 17; ++step) {
        const PageLine line{Rom8x8, kPromptX, kPromptY, kPromptSteps[step]};
        int p = line.text.length;  // the character sits in cell p
        prompt[p - 1] = line.text.bytes[p - 1];
        ExpectInside(line, {180, 188, 57 + 8 * p, 57 + 8 * p + 9}, "prompt step " + std::to_string(step + 1));
    }
    EXPECT_EQ(prompt, "Press any Key tO eXIT");
}

// The reveal, watched at every timer read: how many prompt cells hold
// lettering, and when that number changed.
struct RevealWatch : emu::BusObserver {
    explicit RevealWatch(emu::Machine& m) : machine(m) {}
    emu::Machine& machine;
    std::vector<std::pair<int, uint64_t>> changes;  // letters, machine time
    int Letters() const {
        int letters = 0;
        for (int cell = 1; cell <= 21; ++cell) {
            bool lettered = false;
            for (int y = 180; y < 188; ++y) {
                for (int x = 0; x < 8; ++x) {
                    uint8_t pixel = machine.memory.Read(0xA0000 + y * 320 + 57 + 8 * cell + x);
                    lettered |= pixel >= 137 && pixel <= 143;
                }
            }
            letters += lettered;
        }
        return letters;
    }
    void Check() {
        int letters = Letters();
        if (changes.empty() || changes.back().first != letters) changes.push_back({letters, machine.time.now});
    }
    void TimerRead(uint32_t) override { Check(); }
};

TEST(GreetingsPage, RevealsOneLetterEvery200MsAndReturnsAfterTheLast) {
    emu::Machine machine;
    RevealWatch watch(machine);
    machine.observer = &watch;
    static RevealWatch* watching;
    static uint64_t returned;
    static emu::Machine* running;
    watching = &watch;
    running = &machine;
    emu::RunProgram(machine, [] {
        SetVideoMode(kMode13h);
        SetupScenePalette();
        ShowGreetingsPage();
        returned = running->time.now;
        watching->Check();
    });
    ASSERT_EQ(watch.changes.size(), 18u);  // 0, then 1 to 17 letters
    for (int i = 0; i < 18; ++i) EXPECT_EQ(watch.changes[i].first, i);
    // A letter is seen at the first timer read after it was drawn, which
    // is where the next pause starts (for "no letters", where the first
    // pause starts): 200 ms apart, give or take the pause's granularity
    // and the drawing.
    for (int i = 1; i < 18; ++i) {
        double apart = double(watch.changes[i].second - watch.changes[i - 1].second) / 1e6;
        EXPECT_NEAR(apart, 200.0, 0.5) << "letter " << i;
    }
    EXPECT_EQ(watch.changes.back().second, returned);  // no pause after the last
}

}  // namespace
