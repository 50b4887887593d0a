// The advert file's reader on the largest file its limits allow
// (advert_limits.h): a file of kLargestFileBytes with every page full (the
// most lines, the most text, in both fonts, code page 437's shades), the
// most colour stops and the rest comments; and a file as large that is
// all faults (an unknown key a line, each with its nearest known key
// looked for). Each read is the whole way a program goes: the bytes
// checked and turned into the show's table.
#include <benchmark/benchmark.h>

#include <string>

#include "advert_limits.h"
#include "advert_reader.h"
#include "to_show.h"

namespace {

// 31 characters a line on 64 lines and a prompt of 30: 2,014 bytes of
// the 2,048 allowed.
constexpr size_t kLineCharacters = 31;

std::string Pad(std::string text) {
    while (text.size() + 2 <= advert::kLargestFileBytes) text += "#\n";
    return text;
}

std::string Page(const char* name, bool shades) {
    std::string page = std::string("[") + name + "]\nlines = [\n";
    for (size_t line = 0; line < advert::kMostLinesOnAPage; ++line) {
        bool big = line % 2 == 1;
        // Three shade characters are three bytes each in UTF-8, one in code page 437.
        std::string text = big && shades ? "\u2591\u2592\u2593" : "abc";
        text += std::string(kLineCharacters - 3, char('A' + line % 26));
        page += "  { font = \"" + std::string(big ? "8x16" : "8x8") + "\", x = 0, y = " + std::to_string(line * 5) +
                ", text = \"" + text + "\" },\n";
    }
    return page + "]\n";
}

std::string LargestAdvert() {
    std::string text = Page("advert", true) + Page("greetings", false);
    text += "[prompt]\ntext = \"" + std::string(30, 'p') + "\"\nx = 0\ny = 190\nletter_pause_ms = 60\n";
    text += "[times]\nblack_before_flash_ms = 1000\nadvert_hold_ms = 600000\n[colours]\nbackdrop = [";
    for (size_t stop = 0; stop < advert::kMostBackdropStops; ++stop)
        text += stop % 2 ? "\"#FF8000\"," : "\"#0020FF\",";
    text.back() = ']';
    text += "\nlettering = [\"#400040\", \"#800080\", \"#C000C0\", \"#FF00FF\"]\n";
    return Pad(text);
}

std::string LargestFaultyAdvert() {
    std::string text = "[times]\n";
    for (int key = 0;; ++key) {
        std::string line = "advert_hold_" + std::to_string(key) + " = 1\n";
        if (text.size() + line.size() > advert::kLargestFileBytes) break;
        text += line;
    }
    return text;
}

void BM_ReadLargestAdvert(benchmark::State& state) {
    const std::string file = LargestAdvert();
    if (advert::ReadResult check = advert::ReadAdvert(file); !check.advert) {
        state.SkipWithError(("the benchmark's file has faults: " + check.errors.front().what).c_str());
        return;
    }
    for (auto _ : state) {
        advert::ReadResult read = advert::ReadAdvert(file);
        emu::AdvertData table = advert::ToShow(*read.advert);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * file.size()));
    state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(BM_ReadLargestAdvert)->Unit(benchmark::kMillisecond);

void BM_ReadLargestFaultyAdvert(benchmark::State& state) {
    const std::string file = LargestFaultyAdvert();
    size_t errors = 0;
    for (auto _ : state) {
        advert::ReadResult read = advert::ReadAdvert(file);
        errors = read.errors.size();
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * file.size()));
    state.counters["file_bytes"] = double(file.size());
    state.counters["faults"] = double(errors);
}
BENCHMARK(BM_ReadLargestFaultyAdvert)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
