// zinthos-record: plays the show on the emulated PC on its virtual clock
// and writes it out as an animated GIF, PNG frames, a raw RGB24 stream or
// one screenshot. Exit status: 0 done, 1 failed (nothing written), 2 a
// usage error, 128 + the signal's number when SIGINT, SIGTERM or SIGHUP
// stopped it (nothing written).
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "command_line/font_files.h"
#include "command_line/options.h"
#include "command_line/progress_bar.h"
#include "command_line/stop_request.h"
#include "machine_time.h"
#include "output/output_file.h"
#include "run/make_recorder.h"
#include "run/show_driver.h"
#include "run/timeline_csv.h"

namespace {

constexpr int kFailed = 1;

emu::MachineConfig MachineFor(const record::RecordOptions& options) {
    emu::MachineConfig config;
    config.videoWriteNs = options.videoWriteNs;
    config.portAccessNs = options.portAccessNs;
    if (!options.font8Path.empty()) config.font8x8 = record::ReadFont8x8(options.font8Path);
    if (!options.font16Path.empty()) config.font8x16 = record::ReadFont8x16(options.font16Path);
    return config;
}

record::KeyPlan KeysFor(const record::RecordOptions& options) {
    record::KeyPlan keys;
    keys.holdNs = options.holdMs * record::kNsPerMs;
    if (options.keyAtMs) keys.keyAtNs = *options.keyAtMs * record::kNsPerMs;
    if (options.breakAtMs) keys.breakAtNs = *options.breakAtMs * record::kNsPerMs;
    return keys;
}

int Record(const record::RecordOptions& options) {
    emu::MachineConfig config = MachineFor(options);
    // Every output is opened before the show runs, so that a bad place
    // fails at once; none is in place before all is written.
    std::unique_ptr<record::FrameRecorder> recorder = record::MakeRecorder(options);
    std::unique_ptr<record::OutputFile> timelineFile;
    if (!options.timelinePath.empty()) timelineFile = record::OpenOutputFile(options.timelinePath);

    auto pc = std::make_unique<emu::EmulatedPc>(config);
    std::unique_ptr<record::TimelineCsv> timeline;
    record::ShowHooks hooks;
    if (timelineFile) {
        timeline = std::make_unique<record::TimelineCsv>(*pc);
        hooks.observer = timeline.get();
    }
    record::ProgressBar progress(stderr, !options.quiet && record::IsTerminal(stderr));
    record::CatchStopSignals();
    hooks.onFrame = [&](uint64_t nowNs, std::optional<uint64_t> keyDueNs) {
        progress.Update(nowNs, keyDueNs ? *keyDueNs : nowNs + options.holdMs * record::kNsPerMs);
    };
    hooks.stopRequested = [] { return record::StopSignalled(); };
    record::ShowRun run = record::PlayShow(*pc, KeysFor(options), *recorder, hooks);
    progress.Finish();
    if (!run.ended && !run.stoppedByRecorder) {
        std::fprintf(stderr, "zinthos-record: %s at machine time %s ms; nothing written\n",
                     record::StopSignalled() ? "interrupted" : "the show did not end",
                     record::Milliseconds(run.endNs).c_str());
        return record::StopSignalled() ? record::StoppedExitStatus() : kFailed;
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
    if (record::StopSignalled()) {
        std::fprintf(stderr, "zinthos-record: interrupted at the end; nothing written\n");
        return record::StoppedExitStatus();
    }
    recorder->Commit();
    if (timelineFile) timelineFile->Commit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    record::CommandLine commandLine = record::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.options) return commandLine.exitStatus;
    try {
        return Record(*commandLine.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zinthos-record: %s\n", error.what());
        return kFailed;
    }
}
