// The show as every caller sees it, played once on the emulated PC's
// virtual clock when the server starts. With no key the show is the same
// for everyone, and a key does not change what comes before it: a key
// pressed before the exit prompt waits in the BIOS's buffer and ends the
// show at the prompt, one pressed at the prompt ends it at the next frame
// end. So one run up to the prompt, and one run for each way of ending
// it, give every caller's show whatever and whenever they press: the
// opening's pictures, then an ending's, moved to the frame end the key
// reaches the keyboard at.
//
// Times are machine nanoseconds since the run's start, as the emulated PC
// counts them: a caller's show plays them against the wall clock from its
// own start.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/emu/advert_data.h"
#include "platform/emu/frame.h"

namespace term {

// A picture the show puts on the screen, from a frame end on (a frame
// that only repeats the one before is none).
struct ShownPicture {
    uint64_t atNs = 0;
    std::shared_ptr<const emu::Frame> frame;
};

enum class EndingKey {
    Ordinary,   // any key the BIOS stores: the show says farewell
    CtrlBreak,  // the break path: ^C and exit code 255
};

struct ShowEnding {
    // The opening's pictures up to this time come first (a key that waited
    // for the prompt ends the show before the prompt's last letter shows).
    uint64_t openingUntilNs = 0;
    std::vector<ShownPicture> pictures;  // after those, in order
    uint64_t endNs = 0;                  // the program's end
    uint8_t exitCode = 0;
};

class RecordedShow {
public:
    explicit RecordedShow(const emu::AdvertData& advert = emu::DefaultAdvertData());

    // The pictures up to the exit prompt's wait, the first at the first
    // frame end.
    const std::vector<ShownPicture>& Opening() const { return opening; }
    // When the show first looks at the keyboard: the prompt's wait.
    uint64_t KeyWaitNs() const { return keyWaitNs; }
    // How the show ends when `key` is pressed at `pressNs`.
    ShowEnding EndingFor(EndingKey key, uint64_t pressNs) const;
    // The first frame end at or after `ns`: when a key pressed then
    // reaches the keyboard.
    uint64_t FrameEndAtOrAfter(uint64_t ns) const;

private:
    struct RecordedEnding {
        ShowEnding early;      // the key waited in the buffer for the prompt
        ShowEnding atPrompt;   // times after the frame end the key came at
        uint64_t promptKeyNs;  // that frame end, in the recorded run
    };
    RecordedEnding RecordEnding(EndingKey key, const emu::AdvertData& advert) const;

    std::vector<ShownPicture> opening;
    uint64_t keyWaitNs = 0;
    uint64_t lastFrameEndBeforeWait = 0;
    uint64_t originNs = 0;  // machine time at the run's start
    RecordedEnding endings[2];
};

}  // namespace term
