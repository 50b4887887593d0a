#include "video/video_writer.h"

#include <stdexcept>

#include "pictures/frame_picture.h"
#include "video/video_timing.h"

namespace record {

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;

Tick TickOf(const VideoSettings& settings) {
    if (settings.fps) return {1, *settings.fps};
    return {int(emu::kDotsPerFrame), int(emu::kDotClockHz)};
}

// Whole ticks in a second, rounded down.
int64_t TicksPerSecond(Tick tick) { return int64_t(tick.denominator) / tick.numerator; }


// YUV pictures are converted at 320x200 and scaled after (about 1 ms a
// frame at 1600x1200, against 4 ms to convert the scaled picture); RGB
// ones are scaled here and go to the encoder as they are.
bool ScaledByTheEncoder(const VideoSettings& settings) { return !settings.coding->rgb; }

}  // namespace

VideoWriter::VideoWriter(std::unique_ptr<OutputFile> out, const VideoSettings& chosen)
    : file(std::move(out)), settings(chosen), pacing(TicksPerSecond(TickOf(chosen))) {
    const Size video = {kPictureWidth * settings.scaleAcross, kPictureHeight * settings.scaleDown};
    const Size picture = ScaledByTheEncoder(settings) ? Size{kPictureWidth, kPictureHeight} : video;
    encoder = std::make_unique<VideoEncoder>(*file, *settings.coding, settings.crf, picture, video, TickOf(settings));
}

bool VideoWriter::Take(const emu::Frame& frame) {
    if (!IsShowPicture(frame)) return true;
    if (settings.fps) {
        TakeAtSteadyRate(frame);
    } else {
        TakeAtVgaRate(frame);
    }
    return true;
}

void VideoWriter::TakeAtVgaRate(const emu::Frame& frame) {
    // An unchanged frame shows the colours of the one before, which are pending's.
    if (pending && (!frame.changed || SameColours(*pending, frame))) return;
    // The first picture is held from power-on.
    if (pending) {
        SetPicture(*pending);
        Hold(pendingTick, frame.number - pendingTick, false);
    }
    pendingTick = pending ? frame.number : 0;
    pending = frame;
}

void VideoWriter::TakeAtSteadyRate(const emu::Frame& frame) {
    const uint64_t fps = uint64_t(*settings.fps);
    // A frame that shows the colours of the one before is not copied again.
    Held now = latest && !frame.changed ? latest : std::make_shared<const emu::Frame>(frame);
    if (!latest) latest = now;
    // Every tick that ends by this frame's start shows the frame before it.
    while (!BeganBeforeTickEnds(frame.startNs, nextTick, fps)) undecided.emplace_back(nextTick++, latest);
    // The show goes on past this frame's start: ticks before its last are settled.
    while (!undecided.empty() && undecided.front().first + 1 < SteadyTickCount(frame.startNs, fps)) {
        ShowTick(undecided.front().first, undecided.front().second, false);
        undecided.pop_front();
    }
    latest = std::move(now);
}

void VideoWriter::ShowTick(uint64_t tick, const Held& frame, bool endsTheShow) {
    if (!lastShown || (lastShown != frame && !SameColours(*lastShown, *frame))) {
        SetPicture(*frame);
        lastShown = frame;
    }
    Hold(tick, 1, endsTheShow);
}

void VideoWriter::SetPicture(const emu::Frame& frame) {
    if (ScaledByTheEncoder(settings)) {
        encoder->SetPicture(frame.rgb.data());
        return;
    }
    scaled.clear();
    AppendScaledRgb(frame, settings.scaleAcross, settings.scaleDown, scaled);
    encoder->SetPicture(scaled.data());
}

void VideoWriter::Hold(uint64_t start, uint64_t ticks, bool endsTheShow) {
    pacing.Hold(int64_t(start), int64_t(ticks), endsTheShow,
                [&](const PacedFrame& frame) { encoder->SendFrame(frame); });
}

void VideoWriter::Finish(uint64_t endNs) {
    if (settings.fps) {
        if (!latest) throw std::runtime_error(file->Name() + ": the show drew no picture to record");
        const uint64_t lastTick = SteadyTickCount(endNs, uint64_t(*settings.fps)) - 1;
        for (const auto& [tick, frame] : undecided) {
            if (tick < lastTick) ShowTick(tick, frame, false);
        }
        undecided.clear();
        for (uint64_t tick = nextTick; tick < lastTick; ++tick) ShowTick(tick, latest, false);
        ShowTick(lastTick, latest, true);
    } else {
        if (!pending) throw std::runtime_error(file->Name() + ": the show drew no picture to record");
        const uint64_t endTick = NearestVgaFrame(endNs);
        SetPicture(*pending);
        Hold(pendingTick, endTick > pendingTick ? endTick - pendingTick : 1, true);
        pending.reset();
    }
    encoder->Close();
}

void VideoWriter::Commit() { file->Commit(); }

}  // namespace record
