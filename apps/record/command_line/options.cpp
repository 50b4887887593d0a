/*
 * Turns the command line into checked options. CLI11 first fills them and checks each value by
 * itself; then the format is settled from --format or the output's name, the scale is worked out
 * from the format, and last the options are checked against each other. The order matters, since
 * the later steps read what the earlier ones settled. Usage errors are thrown as CLI::ParseError
 * or a type derived from it, and one handler turns them into a message and an exit status.
 */
#include "command_line/options.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>

#include "platform/emu/emulated_pc.h"
#include "png/png_frame_names.h"
#include "version.h"
#include "video/video_format.h"

namespace record {

namespace {

// Ignores the case of `text`, which is a copy and is lowered in place; `suffix` has to be in lower
// case already.
bool EndsWith(std::string text, const std::string& suffix) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    // The size is compared first, as the subtraction would wrap round for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// False for a path that does not exist, so a directory yet to be made is known only by a slash at
// its end or by --format frames.
bool IsDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Digits, with a sign at most: without this check a word or a fraction
// would be reported as out of range.
const CLI::Validator kWholeNumber(
    [](std::string& text) {
        // A sign alone is refused, since at least one digit must follow `start`; -3 passes and is
        // left to the range check.
        size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        bool digits = text.size() > start &&
                      std::all_of(text.begin() + start, text.end(), [](unsigned char c) { return std::isdigit(c); });
        // To CLI11 an empty string means the value is accepted, and any other is the error
        // message.
        return digits ? std::string() : text + " is not a whole number";
    },
    "");

// Holds the same names as the check on --format. A name accepted there but absent here would make
// at() throw std::out_of_range, which the handler for CLI::ParseError does not catch.
const std::map<std::string, OutputFormat> kFormatNames = {
    {"gif", OutputFormat::Gif},        {"frames", OutputFormat::PngFrames}, {"rgb", OutputFormat::RawRgb},
    {"png", OutputFormat::Screenshot}, {"mp4", OutputFormat::Mp4},          {"mkv", OutputFormat::Matroska},
    {"webm", OutputFormat::WebM},      {"webp", OutputFormat::WebP},
};

// The format the output's name asks for; a usage error when it says none.
OutputFormat FormatFromName(const std::string& output, bool screenshotTime) {
    // The name must not be empty, because its last character is read further down; the caller
    // checks that first.
    if (output == "-") return OutputFormat::RawRgb;
    if (EndsWith(output, ".gif")) return OutputFormat::Gif;
    if (EndsWith(output, ".rgb") || EndsWith(output, ".raw")) return OutputFormat::RawRgb;
    if (EndsWith(output, ".mp4")) return OutputFormat::Mp4;
    if (EndsWith(output, ".mkv")) return OutputFormat::Matroska;
    if (EndsWith(output, ".webm")) return OutputFormat::WebM;
    if (EndsWith(output, ".webp")) return OutputFormat::WebP;
    if (EndsWith(output, ".png")) {
        // The number field is looked for before --at, so name-%05d.png together with --at becomes
        // frames here and is then refused by CheckConsistency.
        if (HasFrameNumberField(output)) return OutputFormat::PngFrames;
        if (screenshotTime) return OutputFormat::Screenshot;
        throw CLI::ValidationError(
            output +
            ": a .png name is a screenshot with --at MS, or frames with a number field such as name-%05d.png");
    }
    // Comes after the endings, so an existing directory called show.gif counts as a GIF, while
    // show.gif/ counts as a directory for frames.
    if (output.back() == '/' || IsDirectory(output)) return OutputFormat::PngFrames;
    throw CLI::ValidationError(output + ": the format cannot be told from the name; give --format");
}

// Needs the format to be settled. Options that the format would have no use for are refused here.
void CheckVideoOptions(const RecordOptions& options) {
    const bool video = IsVideo(options.format);
    if (options.lossless && !video && options.format != OutputFormat::WebP) {
        throw CLI::ValidationError("--lossless is for video (.mp4, .mkv, .webm) and WebP");
    }
    if (options.fps && !video) throw CLI::ValidationError("--fps is for video (.mp4, .mkv, .webm)");
    // Asks whether the option was given, not for its value, so --crf 0 is checked as well.
    if (options.crf) {
        if (!video) throw CLI::ValidationError("--crf is for video (.mp4, .mkv, .webm); WebP takes --quality");
        if (options.lossless) throw CLI::ValidationError("--crf and --lossless: a lossless video has no rate factor");
        const VideoCoding& coding = CodingFor(options.format, false);
        // The parser lets 0 to 63 through before the format is known, so a codec with a lower
        // limit is checked here: where the limit is 51, --crf 60 parses but is refused.
        if (*options.crf > coding.highestCrf) {
            throw CLI::ValidationError("--crf: " + std::string(coding.codecName) + " takes 0 to " +
                                       std::to_string(coding.highestCrf));
        }
    }
    if (options.webpQuality) {
        if (options.format != OutputFormat::WebP)
            throw CLI::ValidationError("--quality is for WebP; video takes --crf");
        if (options.lossless) throw CLI::ValidationError("--quality makes a lossy WebP: not with --lossless");
    }
}

// Runs after the format is settled and throws at the first conflict it finds, so one message is
// shown at a time.
void CheckConsistency(RecordOptions& options, bool formatGiven) {
    // With the next check this ties --at and the screenshot format together: neither is accepted
    // without the other.
    if (options.atMs && options.format != OutputFormat::Screenshot) {
        throw CLI::ValidationError("--at makes a single PNG: give a .png name or --format png");
    }
    if (options.format == OutputFormat::Screenshot && !options.atMs) {
        throw CLI::ValidationError("a screenshot needs its machine time: --at MS");
    }
    if (options.changedFramesOnly && options.format != OutputFormat::PngFrames) {
        throw CLI::ValidationError("--changed-only is for PNG frames");
    }
    // Without --format, - already means the raw stream, so the check concerns only a format that
    // was asked for.
    if (options.output == "-" && formatGiven && options.format != OutputFormat::RawRgb &&
        options.format != OutputFormat::Gif) {
        throw CLI::ValidationError("only the raw stream and the GIF can go to standard output");
    }
    // Also refuses - given for both, which would mix two outputs in one stream.
    if (!options.timelinePath.empty() && options.timelinePath == options.output) {
        throw CLI::ValidationError("--timeline names the output file itself");
    }
    CheckVideoOptions(options);
    // Matters when --format frames was given: by name alone, a .png becomes frames only if it has
    // the number field.
    if (options.format == OutputFormat::PngFrames && options.output != "-" && EndsWith(options.output, ".png") &&
        !HasFrameNumberField(options.output)) {
        throw CLI::ValidationError(options.output +
                                   ": PNG frames need a number field such as name-%05d.png, or a directory");
    }
}

}  // namespace

// Gives back either the options or an exit status. The caller has to look at the status first,
// because the options are not filled in when it is set.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    CLI::App app{
        "Plays the ZINTHOS show on the emulated PC on its virtual clock and writes it out:\n"
        "an animated GIF (.gif), indexed PNG frames (a directory or name-%05d.png),\n"
        "a raw RGB24 stream (- for standard output, or .rgb) at exactly 25175000/359200\n"
        "(about 70.086) frames a second, one PNG of the frame on screen at --at MS,\n"
        "video (.mp4: H.264; .mkv, .webm: VP9; 1600x1200 unless --scale; each frame at\n"
        "its machine time on a time base of 359200/25175000 s, or --fps N) or an\n"
        "animated WebP (.webp, lossless, timed to the millisecond).\n"
        "Times are machine time in milliseconds from power-on.",
        "zinthos-record"};
    app.set_version_flag("--version", std::string("zinthos-record ") + kZinthosVersion);

    RecordOptions options;
    // The defaults are set before the options are declared, because capture_default_str copies the
    // value of that moment into the help text.
    options.videoWriteNs = emu::kDefaultVideoWriteNs;
    options.portAccessNs = emu::kDefaultPortAccessNs;
    std::string formatName;
    // 0 stands for a scale that was not given; the range check starts at 1, so the user cannot
    // enter it.
    int scale = 0;
    bool aspect = false;
    // CLI::Range takes one type for both bounds, hence the typed zero.
    auto time = CLI::Range(uint64_t{0}, kLongestTimeMs);

    app.add_option("OUTPUT", options.output, "Where to write; - is standard output")->required();
    app.add_option("--format", formatName,
                   "gif, frames, rgb, png (a screenshot), mp4, mkv, webm or webp; by default from OUTPUT")
        ->check(CLI::IsMember({"gif", "frames", "rgb", "png", "mp4", "mkv", "webm", "webp"}));
    // Kept so that the code after parsing can ask whether --scale was given at all.
    auto* scaleOption =
        app.add_option("--scale", scale,
                       "Pixel size, nearest neighbour (default 1, or 5 with --aspect; video: 5 and --aspect)")
            ->check(kWholeNumber)
            ->check(CLI::Range(1, kLargestScale));
    app.add_flag("--aspect", aspect,
                 "4:3 as on the monitor: the rows taller by 6/5 (x5 across and x6 down: 1600x1200)");
    // Kept for --key-at, which excludes it. Only options really given count for that, so the
    // default hold time does not conflict with --key-at.
    auto* hold =
        app.add_option("--hold", options.holdMs, "How long the finished greetings page waits for its key, ms")
            ->check(kWholeNumber)
            ->check(time)
            ->capture_default_str();
    app.add_option("--key-at", options.keyAtMs, "The key arrives at this machine time instead, ms")
        ->check(kWholeNumber)
        ->check(time)
        ->excludes(hold);
    app.add_option("--break-at", options.breakAtMs, "A Ctrl-Break at this machine time, ms")
        ->check(kWholeNumber)
        ->check(time);
    app.add_option("--at", options.atMs, "A screenshot: the frame on screen at this machine time, ms")
        ->check(kWholeNumber)
        ->check(time);
    app.add_flag("--changed-only", options.changedFramesOnly, "PNG frames: only the frames that changed");
    app.add_option("--font8", options.font8Path, "The video BIOS's 8x8 font: a raw CP437 dump, 2048 bytes");
    app.add_option("--font16", options.font16Path, "The video BIOS's 8x16 font: a raw CP437 dump, 4096 bytes");
    app.add_option("--vram-ns", options.videoWriteNs,
                   "Machine time of one video-memory write, ns (0: instantaneous); at most 2000,\n"
                   "a slow VGA on an 8-bit ISA bus, the slowest PC the show could meet")
        ->check(kWholeNumber)
        ->check(CLI::Range(0u, kSlowestVideoWriteNs))
        ->capture_default_str();
    app.add_option("--port-ns", options.portAccessNs,
                   "Machine time of one I/O port access, ns (0: instantaneous); at most 2000,\n"
                   "twice an ISA bus's I/O cycle")
        ->check(kWholeNumber)
        ->check(CLI::Range(0u, kSlowestPortAccessNs))
        ->capture_default_str();
    app.add_option("--advert", options.advertPath,
                   "Play this advert file (TOML: texts, places, times, colours) instead of the show as it comes")
        ->type_name("FILE");
    app.add_option("--timeline", options.timelinePath, "Also write a CSV of what the show did, with machine times");
    app.add_flag("--lossless", options.lossless,
                 "Video: every pixel as it was. .webm: VP9, plays in browsers; .mp4: H.264 RGB,\n"
                 "Chromium plays it, many phones do not; .mkv: FFV1, for archives and editing, no\n"
                 "browser plays it. WebP is lossless anyway");
    // 63 is the wider of the two codecs' limits; CheckVideoOptions narrows it once the format is
    // known.
    app.add_option("--crf", options.crf,
                   "Video: the constant rate factor, lower is better (H.264 0-51, default 18; VP9 0-63, default 24)")
        ->check(kWholeNumber)
        ->check(CLI::Range(0, 63));
    app.add_option("--fps", options.fps,
                   "Video: this many frames a second, each the last VGA frame begun before it ends")
        ->check(kWholeNumber)
        ->check(CLI::Range(1, kHighestFps));
    app.add_option("--quality", options.webpQuality, "WebP: lossy at this quality, 0-100 (default lossless)")
        ->check(kWholeNumber)
        ->check(CLI::Range(0, 100));
    app.add_flag("-q,--quiet", options.quiet, "No progress bar on standard error");

    CommandLine result;
    // The block covers the checks after parsing too: CLI::ValidationError is a CLI::ParseError, so
    // their messages are printed in the same way as the parser's own.
    try {
        app.parse(argc, argv);
        bool formatGiven = !formatName.empty();
        // `required` only asks for an argument to be there, and an empty one would reach the
        // back() call in FormatFromName.
        if (options.output.empty()) throw CLI::ValidationError("OUTPUT is empty");
        // Settled before the scale, whose default depends on whether the format is video.
        options.format =
            formatGiven ? kFormatNames.at(formatName) : FormatFromName(options.output, options.atMs.has_value());
        // Video is 4:3 at 1600x1200 unless told otherwise: what a monitor
        // showed, at a size players scale well.
        if (IsVideo(options.format) && scaleOption->count() == 0) aspect = true;
        // Video without --scale has `aspect` set by now and gets 5 across, so 320x200 becomes
        // 1600x1200. Video with --scale 2 stays at 2 by 2 unless --aspect is given too.
        if (scale == 0) scale = aspect ? kAspectAcross : 1;
        // With 6 down for 5 across, a scale of 5 gives (30 + 2) / 5 = 6 down, and 3 gives (18 + 2)
        // / 5 = 4, the nearest to 3.6.
        options.scaleAcross = scale;
        // The closest whole factor down to 6/5 of the factor across.
        options.scaleDown = aspect ? (scale * kAspectDown + kAspectAcross / 2) / kAspectAcross : scale;
        CheckConsistency(options, formatGiven);
    } catch (const CLI::ParseError& error) {
        // Help and version requests also arrive here, as CLI11 throws them like errors; exit
        // prints those to `out` with status 0, and real errors to `errors`.
        int status = app.exit(error, out, errors);
        // CLI11 has a different code for each kind of error; they are all brought down to one
        // status.
        result.exitStatus = status == 0 ? 0 : kUsageError;
        return result;
    }
    // Copied only once all checks have passed, so a refused command line never hands out
    // half-checked options.
    result.options = options;
    return result;
}

}  // namespace record
