// The recorder's command line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "output_format.h"

namespace record {

struct RecordOptions {
    std::string output;  // a path, or "-" for standard output
    OutputFormat format = OutputFormat::Gif;
    int scaleAcross = 1;  // nearest-neighbour factors
    int scaleDown = 1;
    uint64_t holdMs = 3000;             // the greetings page's time before the key
    std::optional<uint64_t> keyAtMs;    // the key at this machine time instead
    std::optional<uint64_t> breakAtMs;  // Ctrl-Break at this machine time
    std::optional<uint64_t> atMs;       // the screenshot's machine time
    bool changedFramesOnly = false;     // PNG frames: skip repeats
    std::string font8Path;              // raw code page 437 dumps for the video BIOS
    std::string font16Path;
    uint32_t videoWriteNs = 0;
    uint32_t portAccessNs = 0;
    std::string timelinePath;
    std::string advertPath;  // a board's own advert file; the show as it comes when empty
    bool quiet = false;
    // Video: lossless coding; a constant rate factor (the encoder's
    // default when unset); frames a second resampled from the VGA's
    // (its own 70.086 Hz when unset).
    bool lossless = false;
    std::optional<int> crf;
    std::optional<int> fps;
    std::optional<int> webpQuality;  // WebP: lossy at this quality, 0-100
};

// Either options to record with, or the exit status to end with at once
// (0 after --help or --version, 2 after a usage error, whose message has
// gone to `errors`).
struct CommandLine {
    std::optional<RecordOptions> options;
    int exitStatus = 0;
};

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

// The exit status of a usage error: a bad option, or a faulty advert file.
constexpr int kUsageError = 2;

// Machine times are accepted up to an hour: a longer recording is a typo.
constexpr uint64_t kLongestTimeMs = 3'600'000;
constexpr int kLargestScale = 16;
// The machine's costs are bounded by the slowest PC the show could run on,
// so that no typo makes it run for hours of machine time: a VGA on an
// 8-bit ISA bus took up to 2 us to take a byte (some 0.5 MB/s), and an ISA
// I/O cycle takes about 1 us, so 2 us leaves room for wait states.
constexpr uint32_t kSlowestVideoWriteNs = 2000;
constexpr uint32_t kSlowestPortAccessNs = 2000;
// --aspect: 320x200 is 16:10; ×5 across and ×6 down makes 1600x1200, 4:3.
constexpr int kAspectAcross = 5;
constexpr int kAspectDown = 6;
// --fps: up to the highest rate common displays refresh at.
constexpr int kHighestFps = 240;

}  // namespace record
