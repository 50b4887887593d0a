#include "run/record.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "advert_option.h"
#include "command_line/font_files.h"
#include "command_line/progress_bar.h"
#include "command_line/stop_request.h"
#include "machine_time.h"
#include "output/output_target.h"
#include "run/make_recorder.h"
#include "run/show_driver.h"
#include "run/timeline_csv.h"

namespace record {

namespace {

emu::MachineConfig MachineFor(const RecordOptions& options, const std::optional<emu::AdvertData>& advert) {
    emu::MachineConfig config;
    if (advert) config.advert = *advert;
    config.videoWriteNs = options.videoWriteNs;
    config.portAccessNs = options.portAccessNs;
    if (!options.font8Path.empty()) config.font8x8 = ReadFont8x8(options.font8Path);
    if (!options.font16Path.empty()) config.font8x16 = ReadFont8x16(options.font16Path);
    return config;
}

KeyPlan KeysFor(const RecordOptions& options) {
    KeyPlan keys;
    keys.holdNs = options.holdMs * kNsPerMs;
    if (options.keyAtMs) keys.keyAtNs = *options.keyAtMs * kNsPerMs;
    if (options.breakAtMs) keys.breakAtNs = *options.breakAtMs * kNsPerMs;
    return keys;
}

}  // namespace

int Record(const RecordOptions& options) {
    // A faulty advert is a usage error, found before anything is opened.
    std::optional<emu::AdvertData> advert;
    if (!options.advertPath.empty()) {
        advert = advert::LoadAdvertOption(options.advertPath, std::cerr);
        if (!advert) return kUsageError;
    }
    emu::MachineConfig config = MachineFor(options, advert);
    // Every output is opened before the show runs, so that a bad place
    // fails at once; none is in place before all is written.
    std::unique_ptr<FrameRecorder> recorder = MakeRecorder(options);
    std::unique_ptr<OutputFile> timelineFile;
    if (!options.timelinePath.empty()) timelineFile = OpenOutputFile(options.timelinePath);

    auto pc = std::make_unique<emu::EmulatedPc>(config);
    std::unique_ptr<TimelineCsv> timeline;
    ShowHooks hooks;
    if (timelineFile) {
        timeline = std::make_unique<TimelineCsv>(*pc);
        hooks.observer = timeline.get();
    }
    ProgressBar progress(stderr, !options.quiet && IsTerminal(stderr));
    CatchStopSignals();
    hooks.onFrame = [&](uint64_t nowNs, std::optional<uint64_t> keyDueNs) {
        progress.Update(nowNs, keyDueNs ? *keyDueNs : nowNs + options.holdMs * kNsPerMs);
    };
    hooks.stopRequested = [] { return StopSignalled(); };
    ShowRun run = PlayShow(*pc, KeysFor(options), *recorder, hooks);
    progress.Finish();
    if (!run.ended && !run.stoppedByRecorder) {
        std::fprintf(stderr, "zinthos-record: %s at machine time %s ms; nothing written\n",
                     StopSignalled() ? "interrupted" : "the show did not end", Milliseconds(run.endNs).c_str());
        return StopSignalled() ? StoppedExitStatus() : kFailedExitStatus;
    }
    recorder->Finish(run.endNs);
    if (timeline) {
        timeline->Finish(run.ended, run.endNs);
        std::string text = timeline->Text();
        timelineFile->Write(text.data(), text.size());
    }
    // Both complete on the disk before either is renamed into place.
    if (timelineFile) timelineFile->Seal();
    // A stop asked for while the last of it was written still counts.
    if (StopSignalled()) {
        std::fprintf(stderr, "zinthos-record: interrupted at the end; nothing written\n");
        return StoppedExitStatus();
    }
    recorder->Commit();
    if (timelineFile) timelineFile->Commit();
    return 0;
}

}  // namespace record
