// The names of PNG frames: the number field is filled by the recorder
// itself, and a name with anything else after a % is refused.
#include <gtest/gtest.h>

#include "png/png_frame_names.h"

namespace {

struct NameCase {
    std::string output;
    std::string directory;
    std::string frame42;
    std::string csv;
};

TEST(PngFrameNames, FillTheNumberFieldAndNameTheCsvAfterTheFrames) {
    const NameCase cases[] = {
        {"show-%05d.png", ".", "show-00042.png", "show.csv"},
        {"out/show_%03d.png", "out", "show_042.png", "show.csv"},
        {"/tmp/x/%d.png", "/tmp/x", "42.png", "frames.csv"},
        {"f%1d.png", ".", "f42.png", "f.csv"},
        {"100%%-%02d.png", ".", "100%-42.png", "100%.csv"},
    };
    for (const NameCase& c : cases) {
        EXPECT_TRUE(record::HasFrameNumberField(c.output)) << c.output;
        record::FrameNames names = record::FrameNamesFor(c.output, false);
        EXPECT_EQ(names.directory, c.directory) << c.output;
        EXPECT_EQ(record::FrameFileName(names.pattern, 42), c.frame42) << c.output;
        EXPECT_EQ(names.csvName, c.csv) << c.output;
    }
    // Wider numbers than the field are written whole.
    EXPECT_EQ(record::FrameFileName("a-%02d.png", 123456), "a-123456.png");
}

TEST(PngFrameNames, ADirectoryGetsNumberedFramesAndFramesCsv) {
    record::FrameNames names = record::FrameNamesFor("shots///", true);
    EXPECT_EQ(names.directory, "shots");
    EXPECT_EQ(record::FrameFileName(names.pattern, 7), "frame-00007.png");
    EXPECT_EQ(names.csvName, "frames.csv");
}

TEST(PngFrameNames, RefuseNamesWithoutExactlyOneNumberField) {
    for (const char* name : {"show.png", "show-%s.png", "%d-%d.png", "%05x.png", "100%.png", "%n.png", "%-5d.png",
                             "%12d.png", "%0d.png", "dir%d/show.png"}) {
        EXPECT_FALSE(record::HasFrameNumberField(name)) << name;
        EXPECT_THROW(record::FrameNamesFor(name, false), std::runtime_error) << name;
    }
}

}  // namespace
