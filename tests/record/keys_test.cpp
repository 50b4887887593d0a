// When the key that ends the show arrives: --hold after the key wait
// begins, --key-at at a machine time, which shortens nothing when early.
#include <gtest/gtest.h>

#include <cstdlib>

#include "csv_rows.h"
#include "recorder_process.h"
#include "support/reference_frames.h"

namespace {

constexpr uint64_t kFrameNs = 14'268'124;

struct Times {
    uint64_t pressNs = 0;
    uint64_t exitNs = 0;
};

uint64_t ParseMs(const std::string& text) { return uint64_t(std::atof(text.c_str()) * 1e6 + 0.5); }

Times RecordKeys(const std::vector<std::string>& keys) {
    test::ScratchDirectory directory;
    std::vector<std::string> arguments = keys;
    arguments.insert(arguments.end(), {"--timeline", directory.Path("timeline.csv"), "-"});
    test::RecorderRun run = test::RunRecorder(arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    Times times;
    for (const test::CsvRow& row : test::CsvRows(test::ReadFile(directory.Path("timeline.csv")))) {
        if (row.size() < 3) continue;
        if (row[2] == "key_press" && times.pressNs == 0) times.pressNs = ParseMs(row[0]);
        if (row[2] == "exit") times.exitNs = ParseMs(row[0]);
    }
    return times;
}

TEST(RecordKeys, HoldCountsFromTheKeyWait) {
    const uint64_t keyWaitNs = test::PlayReference(0).keyWaitNs;
    ASSERT_GT(keyWaitNs, 10'000 * test::kMs);
    for (uint64_t holdMs : {uint64_t{0}, uint64_t{1500}, uint64_t{3000}}) {
        std::vector<std::string> arguments;
        if (holdMs != 3000) arguments = {"--hold", std::to_string(holdMs)};  // 3000 is the default
        Times times = RecordKeys(arguments);
        // At the first frame end at or after the time.
        EXPECT_GE(times.pressNs + 1000, keyWaitNs + holdMs * test::kMs) << holdMs;
        EXPECT_LE(times.pressNs, keyWaitNs + holdMs * test::kMs + kFrameNs) << holdMs;
        EXPECT_GE(times.exitNs, times.pressNs) << holdMs;
        EXPECT_LT(times.exitNs - times.pressNs, test::kMs) << holdMs;
    }
}

TEST(RecordKeys, AKeyBeforeTheEndShortensNothing) {
    const uint64_t keyWaitNs = test::PlayReference(0).keyWaitNs;
    Times times = RecordKeys({"--key-at", "100"});
    EXPECT_GE(times.exitNs, keyWaitNs);
    EXPECT_LT(times.exitNs - keyWaitNs, test::kMs);
}

}  // namespace
