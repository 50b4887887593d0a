// The show as video files and animated WebP, decoded with the FFmpeg
// libraries and libwebp and compared with the emulator's own frames:
// lossless ones pixel for pixel, the others above a PSNR floor; every
// frame at its machine time; the tags players go by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "recorder_process.h"
#include "support/reference_frames.h"
#include "video_decoding.h"

namespace {

constexpr uint64_t kKeyAtMs = 12'000;
constexpr uint64_t kSecondNs = 1'000'000'000;
// One VGA frame: 359,200 dots of the 25.175 MHz dot clock.
constexpr uint64_t kDotsPerFrame = 359'200;
constexpr uint64_t kDotClockHz = 25'175'000;
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The emulator's pictures with the VGA frame each first appears in;
// repeats left out.
struct Picture {
    uint64_t number;
    uint64_t startNs;
    std::vector<uint8_t> rgb;  // 320x200
};

struct Reference {
    uint64_t endNs = 0;
    std::vector<Picture> pictures;   // the changes only
    std::vector<Picture> allFrames;  // every frame's number and start (rgb left empty)
};

const Reference& Show() {
    static const Reference reference = [] {
        Reference r;
        r.endNs = test::PlayReference(kKeyAtMs, [&](const emu::Frame& frame) {
                      if (!test::IsPicture(frame)) return;
                      r.allFrames.push_back({frame.number, frame.startNs, {}});
                      if (r.pictures.empty() || r.pictures.back().rgb != frame.rgb) {
                          r.pictures.push_back({frame.number, frame.startNs, frame.rgb});
                      }
                  }).endNs;
        return r;
    }();
    return reference;
}

// The last picture begun before tick `tick` of `fps` a second ends, at
// (tick + 1) / fps s (the first one for ticks before it).
const Picture& PictureBegunBeforeTickEnds(uint64_t tick, uint64_t fps) {
    const auto& pictures = Show().pictures;
    size_t i = 0;
    while (i + 1 < pictures.size() && pictures[i + 1].startNs * fps < (tick + 1) * kSecondNs) ++i;
    return pictures[i];
}

// How far `decoded` (width x height) is from `picture` scaled up with
// each pixel a block: the PSNR over all components, infinite when equal.
double Psnr(const std::vector<uint8_t>& decoded, int width, int height, const std::vector<uint8_t>& picture) {
    const int across = width / kWidth, down = height / kHeight;
    uint64_t squares = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = &picture[size_t(y / down) * kWidth * 3];
        const uint8_t* row = &decoded[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            const uint8_t* s = source + (x / across) * 3;
            for (int c = 0; c < 3; ++c) {
                int d = int(row[x * 3 + c]) - int(s[c]);
                squares += uint64_t(d * d);
            }
        }
    }
    if (squares == 0) return INFINITY;
    double mse = double(squares) / (double(width) * height * 3);
    return 10 * std::log10(255.0 * 255.0 / mse);
}

// Seconds from a count of units of num/den seconds, as a double in ms.
double Ms(int64_t units, uint64_t num, uint64_t den) { return double(units) * double(num) * 1000.0 / double(den); }

// Machine time of VGA frame `tick`, in ms.
double VgaTickMs(uint64_t tick) { return Ms(int64_t(tick), kDotsPerFrame, kDotClockHz); }

// The VGA frame nearest to the show's end.
uint64_t NearestVgaTick(uint64_t ns) {
    unsigned __int128 scaled = static_cast<unsigned __int128>(ns) * kDotClockHz;
    unsigned __int128 unit = static_cast<unsigned __int128>(kSecondNs) * kDotsPerFrame;
    return uint64_t((scaled + unit / 2) / unit);
}

// The VGA frame a presentation time is nearest to.
uint64_t TickOf(int64_t pts, const test::VideoStreamInfo& info) {
    return uint64_t(std::llround(Ms(pts, info.timeBaseNum, info.timeBaseDen) / VgaTickMs(1)));
}

// The VGA frame being shown at `ms`: the last begun by then.
uint64_t VgaTickAt(double ms) { return uint64_t(std::floor(ms / VgaTickMs(1))); }

// The VGA frame picture `index` first shows in (the first from power-on).
uint64_t StartTick(size_t index) { return index == 0 ? 0 : Show().pictures[index].number; }

// The picture on screen at VGA frame `tick`.
size_t PictureAtTick(uint64_t tick) {
    size_t i = 0;
    while (i + 1 < Show().pictures.size() && StartTick(i + 1) <= tick) ++i;
    return i;
}

struct VideoCase {
    const char* name;
    std::vector<std::string> arguments;  // before the output's name
    const char* file;
    // What the stream must say of itself.
    const char* codec;
    const char* pixelFormat;
    int width, height;
    const char* matrix;
    const char* range;
    bool exactTimes;   // MP4 keeps the time base; Matroska counts milliseconds
    double psnrFloor;  // INFINITY: lossless
};

// PSNR floors: the worst picture's when measured, less 1.5 dB of margin
// for other builds of the encoders. At 1600x1200 the worst is the exit
// prompt's coloured lettering, where 4:2:0 itself (one chroma sample for
// 2x2 pixels, across the 5x6 blocks) caps it at 30.3 dB: H.264 at CRF 18
// measured 30.27, VP9 at CRF 24 30.06. At 640x400 the chroma samples
// fall on the blocks: VP9 37.88.
const VideoCase kCases[] = {
    {"mp4", {}, "show.mp4", "h264", "yuv420p", 1600, 1200, "bt709", "tv", true, 28.5},
    {"mkv", {}, "show.mkv", "vp9", "yuv420p", 1600, 1200, "bt709", "tv", false, 28.5},
    {"webm", {"--scale", "2"}, "show.webm", "vp9", "yuv420p", 640, 400, "bt709", "tv", false, 36.0},
    {"mkv lossless", {"--lossless"}, "lossless.mkv", "ffv1", "bgr0", 1600, 1200, "gbr", "pc", false, INFINITY},
    {"mp4 lossless",
     {"--lossless", "--scale", "1"},
     "lossless.mp4",
     "h264",
     "gbrp",
     320,
     200,
     "gbr",
     "pc",
     true,
     INFINITY},
    {"webm lossless",
     {"--lossless", "--scale", "1"},
     "lossless.webm",
     "vp9",
     "gbrp",
     320,
     200,
     "gbr",
     "pc",
     false,
     INFINITY},
};

struct Recording {
    test::ScratchDirectory directory;
    std::string path;
    test::RecorderRun run;
};

// Each case recorded once for the tests that read it.
const Recording& Recorded(const VideoCase& c) {
    static std::map<std::string, std::unique_ptr<Recording>> recordings;
    auto& recording = recordings[c.name];
    if (!recording) {
        recording = std::make_unique<Recording>();
        recording->path = recording->directory.Path(c.file);
        std::vector<std::string> arguments = {"--key-at", std::to_string(kKeyAtMs)};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(recording->path);
        recording->run = test::RunRecorder(arguments);
    }
    return *recording;
}

TEST(VideoOutput, EveryPictureAtItsMachineTimeAsTheEmulatorDrewIt) {
    const Reference& show = Show();
    ASSERT_GT(show.pictures.size(), 10u);
    for (const VideoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Recording& recording = Recorded(c);
        ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;

        // Every decoded frame shows the picture on screen at its time: each
        // change from the VGA frame it came in (the first from power-on),
        // and a held picture repeated at least once a second between.
        std::vector<bool> started(show.pictures.size());
        double worstPsnr = INFINITY, worstTimeMs = 0, longestGapMs = 0, lastMs = 0;
        auto visit = [&](const test::VideoStreamInfo& info, int64_t pts, const std::vector<uint8_t>& rgb) {
            const uint64_t tick = TickOf(pts, info);
            const size_t index = PictureAtTick(tick);
            const double psnr = Psnr(rgb, c.width, c.height, show.pictures[index].rgb);
            worstPsnr = std::min(worstPsnr, psnr);
            if (psnr < c.psnrFloor) ADD_FAILURE() << "the frame at pts " << pts << ": PSNR " << psnr << " dB";
            if (tick == StartTick(index)) started[index] = true;
            // Exact: pts x num / den == tick x 359200 / 25175000.
            if (c.exactTimes) {
                EXPECT_EQ(static_cast<unsigned __int128>(pts) * uint64_t(info.timeBaseNum) * kDotClockHz,
                          static_cast<unsigned __int128>(tick) * kDotsPerFrame * uint64_t(info.timeBaseDen))
                    << "the frame at pts " << pts;
            }
            const double ms = Ms(pts, info.timeBaseNum, info.timeBaseDen);
            worstTimeMs = std::max(worstTimeMs, std::abs(ms - VgaTickMs(tick)));
            longestGapMs = std::max(longestGapMs, ms - lastMs);
            lastMs = ms;
        };
        const test::VideoStreamInfo info = test::DecodeVideo(recording.path, visit);
        for (size_t i = 0; i < started.size(); ++i) EXPECT_TRUE(started[i]) << "no frame starts picture " << i;
        EXPECT_LE(worstTimeMs, c.exactTimes ? 0.0 : 0.5) << "the furthest a frame is from its machine time";
        EXPECT_GE(worstPsnr, c.psnrFloor);
        // Matroska's milliseconds may put two neighbours 1 ms further apart.
        const double slackMs = c.exactTimes ? 0.0 : 1.0;
        EXPECT_LE(longestGapMs, 1000.0 + slackMs) << "a held picture goes more than a second without a frame";
        ASSERT_FALSE(info.keyPts.empty());
        EXPECT_EQ(info.keyPts.front(), 0);
        for (size_t i = 1; i < info.keyPts.size(); ++i) {
            EXPECT_LE(Ms(info.keyPts[i] - info.keyPts[i - 1], info.timeBaseNum, info.timeBaseDen), 2000.0 + slackMs)
                << "key frames at pts " << info.keyPts[i - 1] << " and " << info.keyPts[i];
        }
        std::printf("[ measured ] %s: worst PSNR %.2f dB over %zu frames, %zu key frames\n", c.name, worstPsnr,
                    info.frames, info.keyPts.size());

        // The last picture lasts until the show's end, to the nearest VGA
        // frame: exactly in MP4, to the millisecond in Matroska, both in the
        // last frame's end and in the container's length.
        const double endMs = VgaTickMs(NearestVgaTick(show.endNs));
        if (c.exactTimes) {
            EXPECT_EQ(static_cast<unsigned __int128>(info.endPts) * uint64_t(info.timeBaseNum) * kDotClockHz,
                      static_cast<unsigned __int128>(NearestVgaTick(show.endNs)) * kDotsPerFrame *
                          uint64_t(info.timeBaseDen));
        }
        EXPECT_NEAR(Ms(info.endPts, info.timeBaseNum, info.timeBaseDen), endMs, c.exactTimes ? 0.0 : 1.0)
            << "where the last frame ends";
        EXPECT_NEAR(info.durationMs, endMs, 0.5);
    }
}

// A player's seek into the advert's hold, into the greetings page as it is
// drawn and into the last second: from a key frame at most 2 s before,
// the frame on screen at that time and the first frame at or after it
// (where many players start) show what the emulator showed then.
TEST(VideoOutput, ASeekShowsThePictureOnScreenAtThatTime) {
    const Reference& show = Show();
    const double endMs = VgaTickMs(NearestVgaTick(show.endNs));
    const double times[] = {4000, 9000, endMs - 500};
    for (const VideoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Recording& recording = Recorded(c);
        ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;
        const double slackMs = c.exactTimes ? 0.0 : 1.0;
        for (double atMs : times) {
            SCOPED_TRACE("a seek to " + std::to_string(atMs) + " ms");
            const test::Seek seek = test::SeekTo(recording.path, atMs);
            ASSERT_FALSE(seek.frames.empty());
            const test::VideoStreamInfo& info = seek.info;
            auto msOf = [&](const test::SoughtFrame& f) { return Ms(f.pts, info.timeBaseNum, info.timeBaseDen); };
            EXPECT_LE(msOf(seek.frames.front()), atMs + slackMs) << "the seek starts after the time";
            EXPECT_GE(msOf(seek.frames.front()), atMs - 2000.0 - slackMs) << "no key frame in the 2 s before";
            const test::SoughtFrame* onScreen = nullptr;
            for (const test::SoughtFrame& f : seek.frames) {
                if (msOf(f) <= atMs + slackMs) onScreen = &f;
            }
            ASSERT_NE(onScreen, nullptr);
            const double shownPsnr =
                Psnr(onScreen->rgb, c.width, c.height, show.pictures[PictureAtTick(VgaTickAt(atMs))].rgb);
            EXPECT_GE(shownPsnr, c.psnrFloor) << "the frame on screen at the time";
            const test::SoughtFrame& next = seek.frames.back();
            EXPECT_LE(msOf(next), atMs + 1000.0 + slackMs) << "the first frame at or after the time comes late";
            const double nextPsnr =
                Psnr(next.rgb, c.width, c.height, show.pictures[PictureAtTick(TickOf(next.pts, info))].rgb);
            EXPECT_GE(nextPsnr, c.psnrFloor) << "the first frame at or after the time, at pts " << next.pts;
        }
    }
}

// The file made again by the ffmpeg command as a user runs it, which
// converts to a steady rate (MP4 takes no other): it keeps the show's
// whole length, to the VGA frame, the last picture's hold included.
TEST(VideoOutput, FfmpegsOwnConversionKeepsTheWholeShow) {
    constexpr const char* kFfmpeg = "/usr/bin/ffmpeg";
    if (!test::Exists(kFfmpeg)) GTEST_SKIP() << "no ffmpeg command (Debian: ffmpeg)";
    const double endMs = VgaTickMs(NearestVgaTick(Show().endNs));
    for (const VideoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Recording& recording = Recorded(c);
        ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;
        test::ScratchDirectory directory;
        test::RecorderLimits limits;
        limits.program = kFfmpeg;
        const std::string converted = directory.Path("converted.mp4");
        test::RecorderRun run = test::RunRecorder(
            {"-nostdin", "-v", "error", "-i", recording.path, "-c:v", "libx264", "-preset", "ultrafast", converted},
            limits);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        EXPECT_NEAR(test::DecodeVideo(converted).durationMs, endMs, VgaTickMs(1));
    }
}

// The position of the first top-level MP4 box of `type`, or npos.
size_t Mp4BoxAt(const std::string& file, const char* type) {
    for (size_t at = 0; at + 8 <= file.size();) {
        uint64_t size = uint64_t(uint8_t(file[at])) << 24 | uint64_t(uint8_t(file[at + 1])) << 16 |
                        uint64_t(uint8_t(file[at + 2])) << 8 | uint8_t(file[at + 3]);
        if (file.compare(at + 4, 4, type) == 0) return at;
        if (size < 8) return std::string::npos;
        at += size;
    }
    return std::string::npos;
}

TEST(VideoOutput, SaysWhatItHoldsAndHowItsColoursAreCoded) {
    constexpr int kHigh444Predictive = 244;  // H.264's profile for lossless
    constexpr int kHighestSharedLevel = 42;
    for (const VideoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Recording& recording = Recorded(c);
        ASSERT_EQ(recording.run.exitStatus, 0) << recording.run.errors;
        const test::VideoStreamInfo info = test::DecodeVideo(recording.path);
        EXPECT_EQ(info.codec, c.codec);
        EXPECT_EQ(info.pixelFormat, c.pixelFormat);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.colourMatrix, c.matrix);
        EXPECT_EQ(info.colourRange, c.range);
        EXPECT_EQ(info.colourPrimaries, "bt709");
        EXPECT_EQ(info.colourTransfer, "bt709");
        EXPECT_TRUE(info.defaultTrack) << "the track is not marked to play by default";
        // Shown 4:3, as the monitor showed it, whatever the pixels' shape: to
        // the pixel in WebM, which keeps the shown size in whole pixels.
        ASSERT_GT(info.sampleAspectNum, 0) << "no shape of pixel";
        const double shownWidth = double(info.width) * info.sampleAspectNum / info.sampleAspectDen;
        EXPECT_NEAR(shownWidth, info.height * 4.0 / 3.0, 0.5)
            << info.width << "x" << info.height << ", pixels " << info.sampleAspectNum << ":" << info.sampleAspectDen;
        const std::string file = test::ReadFile(recording.path);
        if (c.exactTimes) {
            // A time base that holds the VGA's frame exactly.
            EXPECT_EQ(kDotsPerFrame * uint64_t(info.timeBaseDen) % (kDotClockHz * uint64_t(info.timeBaseNum)), 0u)
                << info.timeBaseNum << "/" << info.timeBaseDen;
            // Fast start: the index before the pictures.
            ASSERT_NE(Mp4BoxAt(file, "moov"), std::string::npos);
            EXPECT_LT(Mp4BoxAt(file, "moov"), Mp4BoxAt(file, "mdat"));
            if (c.psnrFloor == INFINITY) {
                EXPECT_EQ(info.profile, kHigh444Predictive);
            }
            // At most level 4.2, what 1600x1200 needs at the nominal 60 frames
            // a second (the VGA's 70.086 would call for 5.0).
            EXPECT_LE(info.level, kHighestSharedLevel);
            // No encoder's name or version: the bytes are the commit's alone.
            EXPECT_EQ(file.find("x264"), std::string::npos) << "the encoder's version string is in the file";
        } else {
            // Matroska's EBML header names its kind: WebM players check it.
            const bool webm = std::string(c.file).find(".webm") != std::string::npos;
            EXPECT_NE(file.substr(0, 64).find(webm ? "webm" : "matroska"), std::string::npos);
        }
    }
}

TEST(VideoOutput, ScaleAndAspectAsForTheOtherFormats) {
    struct SizeCase {
        std::vector<std::string> arguments;
        int width, height;
    };
    const SizeCase cases[] = {
        {{"--aspect"}, 1600, 1200},
        {{"--scale", "3"}, 960, 600},
        {{"--scale", "2", "--aspect"}, 640, 400},
        {{"--scale", "4", "--aspect"}, 1280, 1000},
    };
    for (const SizeCase& c : cases) {
        test::ScratchDirectory directory;
        std::vector<std::string> arguments = {"--key-at", "0", "--lossless"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(directory.Path("show.mkv"));
        test::RecorderRun run = test::RunRecorder(arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        bool exact = true;
        test::VideoStreamInfo info =
            test::DecodeVideo(directory.Path("show.mkv"), [&](const test::VideoStreamInfo& i, int64_t,
                                                              const std::vector<uint8_t>& rgb) {
                // Every block one colour: the first picture is black or flat, so
                // check rows repeat down and pixels across.
                const int across = i.width / kWidth, down = i.height / kHeight;
                for (int y = 0; y < i.height && exact; ++y) {
                    for (int x = 0; x < i.width && exact; ++x) {
                        const uint8_t* p = &rgb[(size_t(y) * i.width + x) * 3];
                        const uint8_t* corner = &rgb[(size_t(y / down * down) * i.width + x / across * across) * 3];
                        exact = std::memcmp(p, corner, 3) == 0;
                    }
                }
            });
        EXPECT_EQ(info.width, c.width) << c.arguments[0];
        EXPECT_EQ(info.height, c.height) << c.arguments[0];
        EXPECT_TRUE(exact) << "pixels within a block differ";
    }
}

// Every VGA frame at the steady rate's ticks: tick k shows the last frame
// begun before it ends, the last tick the show's last frame.
TEST(VideoOutput, SteadyRateShowsTheLastFrameBegunBeforeEachTickEnds) {
    struct SteadyCase {
        const char* name;
        int fps;
        const char* file;
        bool exactTimes;
        double psnrFloor;
    };
    // H.264 at 320x200 keeps a chroma sample for 2x2 pixels: measured
    // 22.2 dB on the worst picture, floor 20.5.
    const SteadyCase cases[] = {
        {"mkv lossless at 30", 30, "steady.mkv", false, INFINITY},
        {"mp4 at 60", 60, "steady.mp4", true, 20.5},
    };
    const Reference& show = Show();
    for (const SteadyCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDirectory directory;
        std::vector<std::string> arguments = {"--key-at", std::to_string(kKeyAtMs), "--scale", "1",
                                              "--fps",    std::to_string(c.fps)};
        if (c.psnrFloor == INFINITY) arguments.push_back("--lossless");
        arguments.push_back(directory.Path(c.file));
        test::RecorderRun run = test::RunRecorder(arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;

        const uint64_t ticks = std::max<uint64_t>(1, (show.endNs * uint64_t(c.fps) + kSecondNs / 2) / kSecondNs);
        int64_t expectedPts = 0;
        size_t wrongPictures = 0;
        double worstTimeMs = 0, worstPsnr = INFINITY;
        test::VideoStreamInfo info =
            test::DecodeVideo(directory.Path(c.file), [&](const test::VideoStreamInfo& i, int64_t pts,
                                                          const std::vector<uint8_t>& rgb) {
                const uint64_t tick = uint64_t(expectedPts++);
                const double tickMs = double(tick) * 1000.0 / c.fps;
                worstTimeMs = std::max(worstTimeMs, std::abs(Ms(pts, i.timeBaseNum, i.timeBaseDen) - tickMs));
                if (c.exactTimes) {
                    EXPECT_EQ(int64_t(pts) * i.timeBaseNum * c.fps, int64_t(tick) * i.timeBaseDen);
                }
                const Picture& expected =
                    tick + 1 == ticks ? show.pictures.back() : PictureBegunBeforeTickEnds(tick, uint64_t(c.fps));
                const double psnr = Psnr(rgb, kWidth, kHeight, expected.rgb);
                worstPsnr = std::min(worstPsnr, psnr);
                wrongPictures += psnr < c.psnrFloor;
            });
        EXPECT_EQ(info.frames, ticks);
        EXPECT_EQ(wrongPictures, 0u);
        for (size_t i = 1; i < info.keyPts.size(); ++i) {
            EXPECT_LE((info.keyPts[i] - info.keyPts[i - 1]) * info.timeBaseNum * 1000, 2000 * info.timeBaseDen)
                << "key frames at pts " << info.keyPts[i - 1] << " and " << info.keyPts[i];
        }
        EXPECT_LE(worstTimeMs, c.exactTimes ? 0.0 : 0.5);
        EXPECT_NEAR(info.durationMs, double(ticks) * 1000.0 / c.fps, 0.5);
        EXPECT_NEAR(info.durationMs, double(show.endNs) / 1e6, 500.0 / c.fps)
            << "within half a tick of the show's end";
        std::printf("[ measured ] %s: worst PSNR %.2f dB\n", c.name, worstPsnr);
    }
}

TEST(VideoOutput, TwoRunsGiveTheSameBytes) {
    // x264 (on its fixed eight threads), FFV1 and libvpx's VP9 with row
    // threads are deterministic; the containers hold no time, version or
    // random identifier.
    for (const VideoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Recording& first = Recorded(c);
        test::ScratchDirectory directory;
        std::vector<std::string> arguments = {"--key-at", std::to_string(kKeyAtMs)};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(directory.Path(c.file));
        test::RecorderRun second = test::RunRecorder(arguments);
        ASSERT_EQ(first.run.exitStatus, 0) << first.run.errors;
        ASSERT_EQ(second.exitStatus, 0) << second.errors;
        const std::string a = test::ReadFile(first.path), b = test::ReadFile(directory.Path(c.file));
        EXPECT_GT(a.size(), 10'000u);
        EXPECT_TRUE(a == b) << "the two files differ";
    }
}

}  // namespace
