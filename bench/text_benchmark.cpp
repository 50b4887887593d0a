// The sparkle-text renderer: the host time and the machine time of
// drawing one line of the advert, in each ROM font.
#include <benchmark/benchmark.h>

#include <string>

#include "on_emulated_pc.h"
#include "pages/advert_page.h"
#include "platform/vga.h"
#include "text/sparkle_text.h"

namespace {

// The advert's first line in `font`.
const PageLine& AdvertLineIn(LineFont font) {
    for (const PageLine& line : kAdvertLines) {
        if (line.font == font) return line;
    }
    return kAdvertLines[0];
}

const PageLine* timedLine;

void DrawTimedLine() {
    if (timedLine->font == Rom8x8) {
        DrawSparkleText8x8(timedLine->x, timedLine->y, timedLine->text);
    } else {
        DrawSparkleText8x16(timedLine->x, timedLine->y, timedLine->text);
    }
}

void TimeLine(benchmark::State& state, LineFont font, uint8_t selector) {
    timedLine = &AdvertLineIn(font);
    static uint8_t timedSelector;
    timedSelector = selector;
    bench::TimeOnEmulatedPc(
        state,
        [] {
            SetVideoMode(kMode13h);
            SelectRomFont(timedSelector);
        },
        DrawTimedLine);
    const Text& text = timedLine->text;
    state.SetLabel(std::to_string(text.length) + " characters [" + std::string(text.bytes, text.length) + "]");
}

void BM_DrawSparkleText8x16(benchmark::State& state) { TimeLine(state, Rom8x16, kRomFont8x16Selector); }
void BM_DrawSparkleText8x8(benchmark::State& state) { TimeLine(state, Rom8x8, kRomFont8x8Selector); }
BENCHMARK(BM_DrawSparkleText8x16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSparkleText8x8)->Unit(benchmark::kMicrosecond);

}  // namespace
