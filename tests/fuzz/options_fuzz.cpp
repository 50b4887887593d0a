// The recorder's command line with any arguments.
//
// Input: the arguments after the program's name, separated by NUL bytes
// (a trailing NUL ends the last one; "a\0\0b" is "a", "", "b").
//
// Checked: no crash, no exception escapes, no undefined behaviour. An
// answer without options is 0 after --help or --version (with text on
// standard output) or a usage error: status 2 with a message on standard
// error. Options that come back are within the documented bounds: a
// non-empty output, scale factors 1 to kLargestScale across and the same
// or the --aspect factor down, every machine time within kLongestTimeMs,
// machine costs up to 1 ms, the video and WebP settings within theirs,
// and the combinations the parser refuses absent.
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/options.h"
#include "fuzz/fuzz_input.h"
#include "png/png_frame_names.h"
#include "video/video_format.h"

namespace {

using record::OutputFormat;

constexpr uint64_t kDefaultHoldMs = 3000;
constexpr uint32_t kLongestCostNs = 1'000'000;

bool WithinTime(const std::optional<uint64_t>& ms) { return !ms || *ms <= record::kLongestTimeMs; }

void CheckOptions(const record::RecordOptions& options) {
    using fuzz::Check;
    Check(!options.output.empty(), "the output is named");
    Check(options.scaleAcross >= 1 && options.scaleAcross <= record::kLargestScale, "the scale across is 1 to 16");
    int aspectDown = (options.scaleAcross * record::kAspectDown + record::kAspectAcross / 2) / record::kAspectAcross;
    Check(options.scaleDown == options.scaleAcross || options.scaleDown == aspectDown,
          "the scale down is the scale across, or its 6/5 with --aspect");
    Check(options.holdMs <= record::kLongestTimeMs && WithinTime(options.keyAtMs) && WithinTime(options.breakAtMs) &&
              WithinTime(options.atMs),
          "machine times are within an hour");
    Check(!options.keyAtMs || options.holdMs == kDefaultHoldMs, "--key-at and --hold exclude each other");
    Check(options.videoWriteNs <= kLongestCostNs && options.portAccessNs <= kLongestCostNs,
          "the machine's costs are within 1 ms");
    Check(options.atMs.has_value() == (options.format == OutputFormat::Screenshot),
          "--at comes with a screenshot and a screenshot with --at");
    Check(!options.changedFramesOnly || options.format == OutputFormat::PngFrames,
          "--changed-only is for PNG frames");
    Check(options.output != "-" || options.format == OutputFormat::RawRgb || options.format == OutputFormat::Gif,
          "only the raw stream and the GIF go to standard output");
    Check(options.timelinePath.empty() || options.timelinePath != options.output, "the timeline is not the output");
    const bool video = record::IsVideo(options.format);
    Check(!options.lossless || video || options.format == OutputFormat::WebP, "--lossless is for video and WebP");
    Check(!options.fps || (video && *options.fps >= 1 && *options.fps <= record::kHighestFps),
          "--fps is for video, 1 to 240");
    Check(!options.crf || (video && !options.lossless && *options.crf >= 0 &&
                           *options.crf <= record::CodingFor(options.format, false).highestCrf),
          "--crf is for lossy video, within its encoder's range");
    Check(!options.webpQuality || (options.format == OutputFormat::WebP && !options.lossless &&
                                   *options.webpQuality >= 0 && *options.webpQuality <= 100),
          "--quality is for lossy WebP, 0 to 100");
    if (options.format == OutputFormat::PngFrames && options.output != "-") {
        std::string lower = options.output;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool pngName = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
        Check(!pngName || record::HasFrameNumberField(options.output), "PNG frames named .png have a number field");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments{"zinthos-record"};
    std::string argument;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += static_cast<char>(data[i]);
        }
    }
    if (!argument.empty()) arguments.push_back(argument);
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());

    std::ostringstream out, errors;
    record::CommandLine line = record::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
    if (line.options) {
        fuzz::Check(line.exitStatus == 0, "options come with status 0");
        CheckOptions(*line.options);
    } else if (line.exitStatus == 0) {
        fuzz::Check(!out.str().empty(), "--help and --version print something");
    } else {
        fuzz::Check(line.exitStatus == 2, "a usage error ends with 2");
        fuzz::Check(!errors.str().empty(), "a usage error says what is wrong");
    }
    return 0;
}
