// The command line: the format from the name, the scale factors, and the
// combinations that make no sense.
#include <gtest/gtest.h>

#include <sstream>

#include "command_line/options.h"

namespace {

using record::OutputFormat;

record::CommandLine Parse(std::vector<std::string> arguments, std::string* errors = nullptr) {
    arguments.insert(arguments.begin(), "zinthos-record");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out, err;
    record::CommandLine line = record::ParseCommandLine(int(argv.size()), argv.data(), out, err);
    if (errors) *errors = err.str();
    return line;
}

struct FormatCase {
    std::vector<std::string> arguments;
    OutputFormat format;
    int across;
    int down;
};

TEST(RecordOptions, TellTheFormatAndTheScale) {
    const FormatCase cases[] = {
        {{"show.gif"}, OutputFormat::Gif, 1, 1},
        {{"SHOW.GIF"}, OutputFormat::Gif, 1, 1},
        {{"-"}, OutputFormat::RawRgb, 1, 1},
        {{"show.rgb"}, OutputFormat::RawRgb, 1, 1},
        {{"frames/"}, OutputFormat::PngFrames, 1, 1},
        {{"shots/show-%05d.png"}, OutputFormat::PngFrames, 1, 1},
        {{"--at", "4000", "advert.png"}, OutputFormat::Screenshot, 1, 1},
        {{"--format", "gif", "show.bin"}, OutputFormat::Gif, 1, 1},
        {{"--format", "frames", "newdir"}, OutputFormat::PngFrames, 1, 1},
        {{"--scale", "3", "show.gif"}, OutputFormat::Gif, 3, 3},
        // 4:3: the rows 6/5 as tall as the pixels are wide, to the nearest.
        {{"--aspect", "-"}, OutputFormat::RawRgb, 5, 6},
        {{"--aspect", "--scale", "1", "show.gif"}, OutputFormat::Gif, 1, 1},
        {{"--aspect", "--scale", "3", "show.gif"}, OutputFormat::Gif, 3, 4},
        {{"--aspect", "--scale", "10", "show.gif"}, OutputFormat::Gif, 10, 12},
    };
    for (const FormatCase& c : cases) {
        std::string errors;
        record::CommandLine line = Parse(c.arguments, &errors);
        std::string shown = c.arguments.back();
        ASSERT_TRUE(line.options) << shown << ": " << errors;
        EXPECT_EQ(line.options->format, c.format) << shown;
        EXPECT_EQ(line.options->scaleAcross, c.across) << shown;
        EXPECT_EQ(line.options->scaleDown, c.down) << shown;
    }
}

TEST(RecordOptions, TakeTheKeysAndTheMachine) {
    record::CommandLine line = Parse({"--key-at", "12500", "--break-at", "9000", "--vram-ns", "0", "--port-ns",
                                      "2000", "--timeline", "t.csv", "--quiet", "show.gif"});
    ASSERT_TRUE(line.options);
    EXPECT_EQ(line.options->keyAtMs, 12500u);
    EXPECT_EQ(line.options->breakAtMs, 9000u);
    EXPECT_EQ(line.options->videoWriteNs, 0u);
    EXPECT_EQ(line.options->portAccessNs, 2000u);
    EXPECT_EQ(line.options->timelinePath, "t.csv");
    EXPECT_TRUE(line.options->quiet);

    record::CommandLine defaults = Parse({"show.gif"});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->holdMs, 3000u);
    EXPECT_FALSE(defaults.options->keyAtMs);
    EXPECT_FALSE(defaults.options->quiet);
}

struct RefusedCase {
    std::vector<std::string> arguments;
    std::string mentions;  // what the message must name
};

TEST(RecordOptions, RefuseWhatMakesNoSenseWithAUsageError) {
    const RefusedCase cases[] = {
        {{"--frobnicate", "show.gif"}, "--frobnicate"},
        {{}, "OUTPUT"},
        {{"--hold", "100", "--key-at", "12000", "show.gif"}, "excludes"},
        {{"--scale", "0", "show.gif"}, "--scale"},
        {{"--scale", "17", "show.gif"}, "--scale"},
        {{"--hold", "-5", "show.gif"}, "--hold"},
        {{"--hold", "soon", "show.gif"}, "soon is not a whole number"},
        {{"--scale", "abc", "show.gif"}, "abc is not a whole number"},
        {{"--scale", "2.5", "show.gif"}, "2.5 is not a whole number"},
        {{"--at", "4s", "advert.png"}, "4s is not a whole number"},
        // The slowest machine the show could run on, and no slower.
        {{"--vram-ns", "2001", "show.gif"}, "--vram-ns"},
        {{"--port-ns", "2001", "show.gif"}, "--port-ns"},
        {{"--vram-ns", "fast", "show.gif"}, "fast is not a whole number"},
        {{"--format", "avi", "show.avi"}, "--format"},
        {{"show.avi"}, "--format"},
        {{"still.png"}, "--at"},
        {{"--at", "100", "show.gif"}, "--at"},
        {{"--format", "png", "still.png"}, "--at"},
        {{"--changed-only", "show.gif"}, "--changed-only"},
        {{"--format", "frames", "still.png"}, "number field"},
        {{"--timeline", "show.gif", "show.gif"}, "--timeline"},
    };
    for (const RefusedCase& c : cases) {
        std::string errors;
        record::CommandLine line = Parse(c.arguments, &errors);
        std::string shown = c.arguments.empty() ? "(nothing)" : c.arguments.front();
        EXPECT_FALSE(line.options) << shown;
        EXPECT_EQ(line.exitStatus, 2) << shown;
        EXPECT_NE(errors.find(c.mentions), std::string::npos) << shown << ": " << errors;
    }
}

TEST(RecordOptions, HelpAndVersionEndAtOnceWithSuccess) {
    for (const char* flag : {"--help", "--version"}) {
        record::CommandLine line = Parse({flag});
        EXPECT_FALSE(line.options) << flag;
        EXPECT_EQ(line.exitStatus, 0) << flag;
    }
}

}  // namespace
