// zinthos-advert com: a board's own DOS program from the built ZINTHOS.COM.
// What it writes (the program's code as it was, the advert packed after
// it, read back by the packed advert's reader into the table the emulated
// PC plays, and written over again exactly); what it refuses, in a table,
// leaving nothing behind; and the largest advert the reader's limits allow,
// which must fit.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "advert/advert_file_text.h"
#include "advert_command_run.h"
#include "advert_file.h"
#include "advert_table_of.h"
#include "packed_advert.h"
#include "platform/dos/advert_trailer.h"
#include "show/packed_advert.h"

namespace {

using test::ProgramRun;
using test::Scratch;

ProgramRun Advert(const Scratch& scratch, std::vector<std::string> arguments) {
    return test::RunAdvertCommand(std::move(arguments), scratch);
}

std::string Installed() { return test::FileText(ZINTHOS_DOS_PROGRAM); }

unsigned WordAt(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

// The program's parts by its trailer: the code, the packed advert.
struct Parts {
    std::string code;
    std::string packed;
};

Parts Split(const std::string& program) {
    size_t trailer = program.size() - kAdvertTrailerBytes;
    size_t packed = WordAt(program, trailer);
    return {program.substr(0, trailer - packed), program.substr(trailer - packed, packed)};
}

advert::Advert Read(const std::string& path) {
    advert::ReadResult read = advert::ReadAdvertFile(path);
    EXPECT_TRUE(read.advert) << path << " has faults";
    return read.advert ? *read.advert : advert::Advert{};
}

std::vector<uint8_t> TableBytes(const AdvertTable& table) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&table);
    return {bytes, bytes + sizeof table};
}

TEST(ComCommand, KeepsTheProgramsCodeAndPacksTheAdvertAfterItAsTheTableTheShowPlays) {
    Scratch scratch("advert-com");
    const std::string own = scratch / "OWN.COM";
    ProgramRun run = Advert(scratch, {"com", ZINTHOS_OWN_BOARD_ADVERT, "--program", ZINTHOS_DOS_PROGRAM, "-o", own});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out + run.errors, "");

    std::string installed = Installed(), written = test::FileText(own);
    EXPECT_EQ(Split(written).code, Split(installed).code);
    EXPECT_EQ(written.substr(written.size() - kAdvertMarkBytes - 1),
              installed.substr(installed.size() - kAdvertMarkBytes - 1));
    EXPECT_EQ(WordAt(written, written.size() - kAdvertTrailerBytes + 2),
              WordAt(installed, installed.size() - kAdvertTrailerBytes + 2));

    const std::string packed = Split(written).packed;
    AdvertTable unpacked;
    std::memset(&unpacked, 0, sizeof unpacked);
    UnpackAdvert(reinterpret_cast<const uint8_t*>(packed.data()), static_cast<uint16_t>(packed.size()), unpacked);
    EXPECT_EQ(TableBytes(unpacked), TableBytes(advert::TableOf(Read(ZINTHOS_OWN_BOARD_ADVERT))));

    // The show's own advert written over the board's gives back the
    // installed program, byte for byte.
    const std::string again = scratch / "AGAIN.COM";
    ASSERT_EQ(Advert(scratch, {"com", ZINTHOS_DEFAULT_ADVERT, "--program", own, "-o", again}).status, 0);
    EXPECT_TRUE(test::FileText(again) == installed);
}

// The packed reader stays in the bytes it is given and in the table: a
// record running past either, or bytes cut short, write only what lies in
// both, and what is cut reads as zeros.
TEST(PackedAdvert, ReadingStopsAtTheEndOfTheBytesAndWritingAtTheEndOfTheTable) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::pair<size_t, uint8_t>> written;  // offset, byte; every other byte stays 0
    };
    const Case cases[] = {
        {"a copy", {2, 0, 3, 1, kCopyStep, 7, 8, 9, 0, 0, 0}, {{2, 7}, {3, 8}, {4, 9}}},
        {"a ramp at a stride", {10, 0, 3, 3, 0xFF, 5}, {{10, 5}, {13, 4}, {16, 3}}},
        {"cut short", {20, 0, 4, 1, kCopyStep, 1, 2}, {{20, 1}, {21, 2}}},
        {"past the table", {0x4E, 0x0C, 4, 1, 1, 9}, {{3150, 9}, {3151, 10}}},
        {"wrapping past 64 KiB", {0xFE, 0xFF, 3, 1, 0, 6}, {{0, 6}}},
        {"no records", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdvertTable table;
        std::memset(&table, 0, sizeof table);
        UnpackAdvert(c.bytes.data(), static_cast<uint16_t>(c.bytes.size()), table);
        std::vector<uint8_t> expected(sizeof table, 0);
        for (auto [offset, byte] : c.written) expected[offset] = byte;
        EXPECT_EQ(TableBytes(table), expected);
    }
}

TEST(ComCommand, RefusesWhatIsNoProgramOfOursOrWouldNotFitAndWritesNothing) {
    Scratch scratch("advert-com");
    const std::string installed = Installed();
    const size_t packedOwn = advert::PackAdvert(Read(ZINTHOS_OWN_BOARD_ADVERT)).size();
    auto withByte = [&](size_t at, char byte) {
        std::string program = installed;
        program[at] = byte;
        return program;
    };
    const size_t trailer = installed.size() - kAdvertTrailerBytes;
    // Ours in every way, but with 56,900 bytes of code.
    std::string large = std::string(56900, '\x90') + installed.substr(trailer);
    large[56900] = large[56901] = 0;

    struct Case {
        const char* what;
        std::string program;
        int status;
        std::string said;
    };
    const std::string notOurs = "is not a ZINTHOS.COM that zinthos-advert can write an advert into";
    const Case cases[] = {
        {"a text file", "REM not a program\r\n", 2, notOurs + " (no advert trailer at its end)"},
        {"a few bytes", "\xC3", 2, notOurs + " (1 bytes)"},
        {"another version", withByte(installed.size() - 1, '\x02'), 2,
         notOurs + " (its advert is of version 2; this zinthos-advert writes version 1)"},
        {"an advert longer than the file", withByte(trailer + 1, '\x7F'), 2,
         notOurs + " (its trailer's figures do not fit the file)"},
        {"a file larger than DOS loads", std::string(65281 - kAdvertTrailerBytes, '\x90') + installed.substr(trailer),
         2, notOurs + " (65281 bytes)"},
        {"no room for the advert", large, 2,
         "the advert makes a program of " + std::to_string(56900 + packedOwn + kAdvertTrailerBytes) +
             " bytes; a ZINTHOS.COM may have 57088 (64 KiB less the PSP, its variables and its stack)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string program = scratch / "ZINTHOS.COM";
        std::ofstream(program, std::ios::binary) << c.program;
        ProgramRun run =
            Advert(scratch, {"com", ZINTHOS_OWN_BOARD_ADVERT, "--program", program, "-o", scratch / "OWN.COM"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, "zinthos-advert: " + program + ": " + c.said + "\n");
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"ZINTHOS.COM"});
    }

    ProgramRun missing = Advert(
        scratch, {"com", ZINTHOS_OWN_BOARD_ADVERT, "--program", scratch / "NONE.COM", "-o", scratch / "OWN.COM"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors,
              "zinthos-advert: cannot read " + scratch / "NONE.COM" + ": No such file or directory\n");
    ProgramRun folder = Advert(
        scratch, {"com", ZINTHOS_OWN_BOARD_ADVERT, "--program", scratch.dir.string(), "-o", scratch / "OWN.COM"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.errors, "zinthos-advert: cannot read " + scratch.dir.string() + ": Is a directory\n");

    const std::string faulty = scratch / "faulty.toml";
    std::ofstream(faulty) << "[times]\nadvert_hold_ms = -1\n";
    ProgramRun bad = Advert(scratch, {"com", faulty, "--program", ZINTHOS_DOS_PROGRAM, "-o", scratch / "OWN.COM"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.errors.rfind(faulty + ":2:18: times.advert_hold_ms is -1", 0), 0u) << bad.errors;

    const std::string existing = scratch / "OWN.COM";
    std::ofstream(existing) << "mine";
    ProgramRun kept =
        Advert(scratch, {"com", ZINTHOS_OWN_BOARD_ADVERT, "--program", ZINTHOS_DOS_PROGRAM, "-o", existing});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.errors, "zinthos-advert: " + existing + " exists; --force replaces it\n");
    EXPECT_EQ(test::FileText(existing), "mine");
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"OWN.COM", "ZINTHOS.COM", "faulty.toml"}));
}

// The reader's limits and the program's room agree: the largest advert
// they allow makes a program DOS loads, below its variables and stack.
TEST(ComCommand, TheLargestAdvertTheLimitsAllowFits) {
    Scratch scratch("advert-com");
    const std::string largest = scratch / "LARGEST.COM";
    ProgramRun run =
        Advert(scratch, {"com", ZINTHOS_LARGEST_ADVERT, "--program", ZINTHOS_DOS_PROGRAM, "-o", largest});
    ASSERT_EQ(run.status, 0) << run.errors;
    size_t bytes = test::FileText(largest).size();
    size_t most = WordAt(Installed(), Installed().size() - kAdvertTrailerBytes + 2);
    EXPECT_LE(bytes, most);
    EXPECT_GT(bytes, Installed().size());
    std::cout << "ZINTHOS.COM: " << Installed().size() << " bytes; with the largest advert: " << bytes << " bytes\n";
}

}  // namespace
