// The timeline CSV: what the show did on the machine, with machine times.
#include <gtest/gtest.h>

#include <cstdlib>

#include "csv_rows.h"
#include "recorder_process.h"
#include "support/reference_frames.h"

namespace {

struct Event {
    double atMs;
    double durationMs;
    std::string name;
    std::string detail;
};

std::vector<Event> RecordTimeline(const std::vector<std::string>& keys) {
    test::ScratchDirectory directory;
    std::vector<std::string> arguments = keys;
    arguments.insert(arguments.end(), {"--timeline", directory.Path("timeline.csv"), "-"});
    test::RecorderRun run = test::RunRecorder(arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    test::CsvRow header;
    std::vector<Event> events;
    for (const test::CsvRow& row : test::CsvRows(test::ReadFile(directory.Path("timeline.csv")), &header)) {
        EXPECT_EQ(row.size(), 4u);
        if (row.size() == 4) events.push_back({std::atof(row[0].c_str()), std::atof(row[1].c_str()), row[2], row[3]});
    }
    EXPECT_EQ(header, (test::CsvRow{"time_ms", "duration_ms", "event", "detail"}));
    return events;
}

size_t Find(const std::vector<Event>& events, const std::string& name, const std::string& detail = "",
            size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].name == name && (detail.empty() || events[i].detail == detail)) return i;
    }
    return events.size();
}

constexpr double kFrameMs = 359'200.0 / 25'175.0;

TEST(Timeline, FollowsTheShowFromTheModeSetToTheExit) {
    std::vector<Event> events = RecordTimeline({"--key-at", "12000"});
    ASSERT_GT(events.size(), 10u);
    for (size_t i = 1; i < events.size(); ++i) ASSERT_LE(events[i - 1].atMs, events[i].atMs) << "row " << i;

    EXPECT_EQ(events[0].name, "mode_set");
    EXPECT_EQ(events[0].detail, "mode=13h");
    EXPECT_EQ(events[0].atMs, 0.0);
    // A second of black, the white flood, the grey ramp and the fade's 64
    // fills, each after a retrace wait.
    size_t pause = Find(events, "pause");
    ASSERT_LT(pause, events.size());
    EXPECT_NEAR(events[pause].durationMs, 1000.0, 0.1);
    size_t flood = Find(events, "fill", "colour=15");
    ASSERT_LT(flood, events.size());
    EXPECT_GT(flood, pause);
    EXPECT_NEAR(events[flood].atMs, 1000.0, 0.1);
    size_t ramp = Find(events, "dac_program", "first=0 last=63 entries=64", flood);
    EXPECT_EQ(ramp, flood + 1);
    size_t at = ramp;
    for (int level = 63; level >= 0; --level) {
        size_t wait = Find(events, "retrace_wait", "", at);
        size_t fill = Find(events, "fill", "colour=" + std::to_string(level), at);
        ASSERT_EQ(fill, wait + 1) << "level " << level;
        at = fill;
    }
    // The advert's hold.
    bool hold = false;
    for (const Event& event : events) hold |= event.name == "pause" && std::abs(event.durationMs - 5500.0) < 0.1;
    EXPECT_TRUE(hold);

    // The key, its read, text mode again and the exit, last.
    test::ReferenceRun reference = test::PlayReference(12'000);
    size_t press = Find(events, "key_press", "Space");
    ASSERT_LT(press, events.size());
    EXPECT_GE(events[press].atMs, 12'000.0);
    EXPECT_LT(events[press].atMs, 12'000.0 + kFrameMs);
    size_t read = Find(events, "key_read", "", press);
    size_t text = Find(events, "mode_set", "mode=03h", read);
    EXPECT_LT(text, events.size());
    EXPECT_EQ(events.back().name, "exit");
    EXPECT_EQ(events.back().detail, "code=0");
    EXPECT_EQ(test::CsvMs(uint64_t(events.back().atMs * 1e6 + 0.5)), test::CsvMs(reference.endNs));
}

TEST(Timeline, ShowsACtrlBreakAndTheExitCodeItGives) {
    std::vector<Event> events = RecordTimeline({"--key-at", "12000", "--break-at", "5000"});
    size_t press = Find(events, "key_press", "Ctrl-Break");
    ASSERT_LT(press, events.size());
    EXPECT_GE(events[press].atMs, 5000.0);
    EXPECT_LT(events[press].atMs, 5000.0 + kFrameMs);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "exit");
    EXPECT_EQ(events.back().detail, "code=255");
    EXPECT_EQ(Find(events, "mode_set", "mode=03h"), events.size()) << "the break leaves mode 13h";
}

TEST(Timeline, AnInstantaneousMachineFillsInNoTime) {
    // The machine's costs as given: a 64000-byte fill at the default cost
    // of a video-memory write takes milliseconds, at 0 ns none.
    std::vector<Event> costly = RecordTimeline({"--key-at", "12000"});
    std::vector<Event> instant = RecordTimeline({"--key-at", "12000", "--vram-ns", "0", "--port-ns", "0"});
    size_t costlyFill = Find(costly, "fill", "colour=15"), instantFill = Find(instant, "fill", "colour=15");
    ASSERT_LT(costlyFill, costly.size());
    ASSERT_LT(instantFill, instant.size());
    EXPECT_GT(costly[costlyFill].durationMs, 5.0);
    EXPECT_EQ(instant[instantFill].durationMs, 0.0);
    size_t ramp = Find(instant, "dac_program", "first=0 last=63 entries=64");
    ASSERT_LT(ramp, instant.size());
    EXPECT_EQ(instant[ramp].durationMs, 0.0);
}

}  // namespace
