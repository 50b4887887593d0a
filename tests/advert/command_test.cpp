// zinthos-advert as a sysop runs it: check's report and exit status, and
// new's file, its refusal to replace one, and what it leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "advert/advert_file_text.h"
#include "advert_command_run.h"


namespace {

namespace fs = std::filesystem;

using test::ProgramRun;
using test::Scratch;

// Runs the zinthos-advert command inside a scratch folder and compares what a sysop would see:
// exit status, output text and error text. Each test makes its own Scratch, so the files of one
// test cannot reach another, and the tests of new also look at the folder's names afterwards. The
// statuses expected are 0 for success, 1 when new cannot write its file, and 2 for a faulty advert
// file or a wrong command line.
ProgramRun Advert(const Scratch& scratch, std::vector<std::string> arguments) {
    return test::RunAdvertCommand(std::move(arguments), scratch);
}

// Binary mode keeps every byte as given, which the byte counts and columns in the reports depend
// on. The unnamed stream closes at the end of the statement, so the text is on disk before the
// command reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AdvertCommand, CheckPassesTheDefaultFileSilently) {
    Scratch scratch("advert-command");
    ProgramRun run = Advert(scratch, {"check", ZINTHOS_DEFAULT_ADVERT});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.errors, "");
}

TEST(AdvertCommand, CheckListsEveryFaultWithItsPlaceAndEndsWithTwo) {
    Scratch scratch("advert-command");
    // The space in the name shows that the path travels as one argument and is printed back
    // without quotes.
    const std::string path = scratch / "my board.toml";
    Write(path, "[times]\nadvert_hold_ms = -1\n[prompt]\ntxet = \"bye\"\n");
    ProgramRun run = Advert(scratch, {"check", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Both faults come out of a single run, in file order. In "advert_hold_ms = -1" the key takes
    // columns 1 to 14, so the value starts at 18.
    EXPECT_EQ(run.errors, path +
                              ":2:18: times.advert_hold_ms is -1: a time cannot be negative (allowed: 0 to 600000 "
                              "milliseconds)\n" +
                              path +
                              ":4:1: unknown key 'txet' in [prompt]; did you mean 'text'? (allowed: text, x, "
                              "y, letter_pause_ms)\n");
}

TEST(AdvertCommand, CheckRefusesWhatIsNoAdvertFileWithTwo) {
    Scratch scratch("advert-command");
    const std::string huge = scratch / "huge.toml";
    // 1 << 20 is 1048576 bytes. All of them are '#', a valid TOML comment, so only the size can be
    // at fault.
    Write(huge, std::string(1 << 20, '#'));
    struct Case {
        std::string path;
        std::string said;
    };
    for (const Case& c : {Case{scratch / "missing.toml", ": cannot open the file: No such file or directory\n"},
                          Case{scratch.dir.string(), ": cannot read the file: Is a directory\n"},
                          Case{huge,
                               ": the file is 1048576 bytes, too large for an advert (allowed: at most 65536 "
                               "bytes)\n"}}) {
        ProgramRun run = Advert(scratch, {"check", c.path});
        EXPECT_EQ(run.status, 2) << c.path;
        // These faults concern the file as a whole, so the message follows the path with no line
        // or column between.
        EXPECT_EQ(run.errors, c.path + c.said);
    }
}

TEST(AdvertCommand, NewWritesTheDefaultFileThatCheckPasses) {
    Scratch scratch("advert-command");
    const std::string path = scratch / "board.toml";
    ProgramRun run = Advert(scratch, {"new", path});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(test::FileText(path), test::DefaultAdvertFile());
    // umask can only be read by setting it, so the mask is set to 0 and put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644 here. A file created private, as mkstemp does with 0600, would fail
    // this.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0666 & ~mask));
    EXPECT_EQ(Advert(scratch, {"check", path}).status, 0);
    // Any helper file left behind would appear as a second name.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"board.toml"});
}

TEST(AdvertCommand, NewLeavesAnExistingFileAloneUnlessForced) {
    Scratch scratch("advert-command");
    const std::string path = scratch / "board.toml";
    Write(path, "# mine\n");
    ProgramRun refused = Advert(scratch, {"new", path});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, "zinthos-advert: " + path + " exists; --force replaces it\n");
    EXPECT_EQ(test::FileText(path), "# mine\n");
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"board.toml"});

    // The path still holds "# mine" from the refused run, so this run really has a file to
    // replace.
    ProgramRun forced = Advert(scratch, {"new", "--force", path});
    EXPECT_EQ(forced.status, 0) << forced.errors;
    EXPECT_EQ(test::FileText(path), test::DefaultAdvertFile());
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"board.toml"});
}

TEST(AdvertCommand, NewWritesNothingWhereItCannot) {
    Scratch scratch("advert-command");
    ProgramRun run = Advert(scratch, {"new", scratch / "no such folder/board.toml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("No such file or directory"), std::string::npos) << run.errors;
    // The missing parent folder must not be created either.
    EXPECT_TRUE(scratch.Names().empty());
}

TEST(AdvertCommand, UsageErrorsEndWithTwo) {
    Scratch scratch("advert-command");
    // The first entry spells out its type because the list's element type cannot be deduced from
    // bare braces.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"check"}, {"check", "a", "b"}, {"com", "a.toml"}, {"new", "--forse", "a"}}) {
        ProgramRun run = Advert(scratch, arguments);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        EXPECT_NE(run.errors, "");
    }
    ProgramRun version = Advert(scratch, {"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // version free.
    EXPECT_EQ(version.out.rfind("zinthos-advert ", 0), 0u) << version.out;
}

}  // namespace
