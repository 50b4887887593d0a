// Which frames of a video the encoder is given, beyond one for each new
// picture, so that players seek and end where the show does.
//
// A player seeks by decoding from the key frame before the time asked
// for, and many then show the first frame at or after that time: a
// picture held for 5.5 s as one frame shows, after a seek into its hold,
// the picture that follows it. So a held picture is given again as a
// repeat (an inter frame of skipped blocks, a few dozen bytes) at least
// once a second, and a key frame comes at least every 2 s, in every codec.
//
// Matroska, as the installed libavformat writes it, keeps no block's
// length for video: a player takes the last block's from the track's
// default length, one tick. So the show's last tick is a frame of its
// own, and the file ends where the show does in MP4 and Matroska alike.
// The two ticks before it are frames of their own too: ffmpeg's own
// conversion to a steady rate (`ffmpeg -i show.webm show.mp4`) holds the
// last frame as long as it held the frames before it (measured: a second
// too long after the once-a-second repeats), and one tick after these.
#pragma once

#include <algorithm>
#include <cstdint>

namespace record {

// The show's last ticks, each a frame of its own.
constexpr int64_t kLastTicksOnTheirOwn = 3;

// One frame as the encoder gets it: from tick `start` for `ticks`.
struct PacedFrame {
    int64_t start;
    int64_t ticks;
    bool key;
};

class FramePacing {
public:
    // `ticksPerSecond`: the ticks in a second, rounded down (70 at the
    // VGA's rate), so that a repeat comes at least once a second.
    explicit FramePacing(int64_t ticksPerSecond)
        : repeatTicks(ticksPerSecond > 0 ? ticksPerSecond : 1), keyTicks(2 * repeatTicks) {}

    // The frames for a picture shown from `start` for `ticks`, in order,
    // given one at a time to `send`; `endsTheShow` for the last picture.
    template <typename Send>
    void Hold(int64_t start, int64_t ticks, bool endsTheShow, Send&& send) {
        const int64_t end = start + ticks;
        const int64_t onTheirOwn = endsTheShow ? std::max(start, end - kLastTicksOnTheirOwn) : end;
        for (int64_t at = start; at < end;) {
            int64_t until = at < onTheirOwn ? std::min(at + repeatTicks, onTheirOwn) : at + 1;
            send(Next(at, until));
            at = until;
        }
    }

private:
    // A key frame when the next frame, at `until`, would come more than
    // 2 s after the last key frame: key frames as far apart as they may be.
    PacedFrame Next(int64_t at, int64_t until) {
        const bool key = !anyKey || until - lastKey > keyTicks;
        if (key) {
            lastKey = at;
            anyKey = true;
        }
        return {at, until - at, key};
    }

    int64_t repeatTicks;
    int64_t keyTicks;
    int64_t lastKey = 0;
    bool anyKey = false;
};

}  // namespace record
