// --advert FILE with a faulty file, for each program that shows the show:
// every fault on standard error with its place, exit status 2, nothing on
// standard output and nothing written where the program was told to
// write. A program that went on to play would be killed at a deadline.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "advert/advert_file_text.h"
#include "advert_file.h"
#include "program_run.h"


namespace {

namespace fs = std::filesystem;

using test::ProgramRun;
using test::RunProgram;
using test::Scratch;

struct ProgramCase {
    const char* name;
    std::vector<std::string> command;  // "ADVERT" stands for the file's path
};

class FaultyAdvert : public testing::TestWithParam<ProgramCase> {};

TEST_P(FaultyAdvert, IsAUsageErrorWithEveryFaultAndNothingPlayedOrWritten) {
    Scratch work("advert-option"), capture("advert-option-output");
    const std::string path = work / "my board.toml";
    std::ofstream(path, std::ios::binary) << "[advert]\nlines = [ { font = \"8x9\", x = 1, y = 2, text = \"hi\" } ]\n"
                                             "[times]\nadvert_hold = 3\n";
    std::vector<std::string> command = GetParam().command;
    for (std::string& argument : command) {
        if (argument == "ADVERT") argument = path;
    }

    ProgramRun run = RunProgram(command, work, capture);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find(path + ":2:20: advert.lines, line 1: font is \"8x9\""), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(path + ":4:1: unknown key 'advert_hold' in [times]"), std::string::npos) << run.errors;
    // Each fault once, and nothing else said.
    std::string said;
    for (const advert::Error& error : advert::ReadAdvertFile(path).errors)
        said += advert::FormatError(path, error) + "\n";
    EXPECT_EQ(run.errors, said);
    EXPECT_EQ(work.Names(), std::vector<std::string>{"my board.toml"});
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FaultyAdvert,
    testing::Values(
        ProgramCase{"Recorder", {ZINTHOS_RECORD_PROGRAM, "--advert", "ADVERT", "show.gif", "--timeline", "show.csv"}},
        ProgramCase{"Window", {ZINTHOS_WINDOW_PROGRAM, "--advert", "ADVERT"}},
        ProgramCase{"Terminal", {ZINTHOS_TERM_PROGRAM, "--mode", "ansi", "--advert", "ADVERT"}},
        ProgramCase{"TelnetService", {ZINTHOS_TERM_PROGRAM, "--telnet", "127.0.0.1:47323", "--advert", "ADVERT"}}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

}  // namespace
