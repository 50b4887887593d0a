// zinthos-term --advert FILE in a pseudo-terminal, in 24-bit half blocks:
// a board's own advert (tests/adverts/own_board.toml) as the terminal
// shows it, read back through libvterm, is the emulator's frame of the
// same file at the advert's hold and on the finished greetings page.
#include <gtest/gtest.h>

#include "advert/advert_machine.h"
#include "half_block_cells.h"
#include "pty_run.h"
#include "support/reference_frames.h"

namespace {

using namespace std::chrono_literals;

// What the pseudo-terminal is (pty_run.h); it tells no cell size.
constexpr term::TerminalSize kTerminal{80, 30, 0, 0};
// From the start of the run: the advert's way to each moment, with
// room for a loaded machine.
constexpr auto kMomentShows = 15s;

TEST(OwnAdvert, TheTerminalShowsTheEmulatorsFramesOfTheFile) {
    const emu::MachineConfig config = test::MachinePlaying(ZINTHOS_OWN_BOARD_ADVERT);
    // No key: the show waits at its prompt for ever.
    test::ReferenceRun reference = test::PlayReference(60'000, {}, {}, config);
    struct Moment {
        const char* name;
        emu::Frame frame;
    };
    const Moment moments[] = {
        {"the advert in its hold",
         test::FrameAt(reference.longestPauseStartNs + reference.longestPauseNs / 2, config)},
        {"the finished greetings page", test::FrameAt(reference.keyWaitNs + 100 * test::kMs, config)},
    };
    termtest::PtyRun run({ZINTHOS_TERM_PATH, "--mode", "truecolor", "--advert", ZINTHOS_OWN_BOARD_ADVERT});
    ASSERT_GT(run.pid, 0);
    termtest::VirtualTerminal screen(kTerminal.columns, kTerminal.rows);
    size_t fed = 0;
    for (const Moment& moment : moments) {
        int wrong = -1;
        bool shown = run.ReadUntil(
            [&] {
                screen.Feed(run.output.substr(fed));
                fed = run.output.size();
                wrong = termtest::WrongTrueColourCells(moment.frame, kTerminal, screen);
                return wrong == 0;
            },
            kMomentShows);
        EXPECT_TRUE(shown) << moment.name << ": never on the terminal; " << wrong << " cells wrong at the end";
    }
    EXPECT_FALSE(run.Exited(0ms)) << "the show ended without a key";
}

}  // namespace
