// zinthos-web: the show on the emulated PC, driven from a web page. The
// page (player.js) calls these functions; the run itself is one call,
// zinthos_play, that yields back to the page where the machine waits for
// wall time (emscripten's Asyncify unwinds and later rewinds the wasm stack
// there) and reports its end through Module.onShowEnded.
#include <emscripten.h>

#include <memory>

#include "browser_keys.h"
#include "page_clock_host.h"
#include "platform/emu/emulated_pc.h"

namespace {

// Suspends the run until the page calls the `wakeUp` it was handed.
// clang-format off
// The bodies are JavaScript, which clang-format would lay out as C++.
EM_JS(void, YieldToPage, (), {
    Asyncify.handleSleep(function(wakeUp) { Module.resumeShow = wakeUp; });
});

EM_JS(void, ReportShowEnded, (int exited, int exitCode), {
    Module.onShowEnded(exited !== 0, exitCode);
});
// clang-format on

struct Session {
    explicit Session(const emu::MachineConfig& config) : pc(config) {}
    emu::EmulatedPc pc;
    web::PageClockHost host{YieldToPage};
    bool running = false;
};

std::unique_ptr<Session> session;

// What every play starts from: the show as it comes, or the page's advert.
emu::MachineConfig playConfig;

}  // namespace

extern "C" {

// Powers on a fresh PC (every play starts from the DOS prompt) and runs
// the show until it ends. Returns to the page at the first yield.
EMSCRIPTEN_KEEPALIVE void zinthos_play() {
    session = std::make_unique<Session>(playConfig);
    Session& current = *session;
    current.host.Show(current.pc.ScreenNow());
    current.running = true;
    emu::RunResult result = current.pc.RunShow(current.host, &current.host);
    current.running = false;
    // What the program left on the screen shows from the moment it ended.
    current.host.Show(current.pc.ScreenNow());
    ReportShowEnded(result.exited, result.exitCode);
}

// The advert table the plays that follow show: the page writes an advert
// that zinthos-advert.wasm read (advert_module.cpp) here, byte for byte.
EMSCRIPTEN_KEEPALIVE uint8_t* zinthos_advert_table() { return reinterpret_cast<uint8_t*>(&playConfig.advert); }
EMSCRIPTEN_KEEPALIVE int zinthos_advert_table_bytes() { return int(sizeof playConfig.advert); }

EMSCRIPTEN_KEEPALIVE void zinthos_allow_until(double machineNs) { session->host.AllowUntil(uint64_t(machineNs)); }

EMSCRIPTEN_KEEPALIVE void zinthos_seek_to(double machineNs) { session->host.SeekTo(uint64_t(machineNs)); }

EMSCRIPTEN_KEEPALIVE double zinthos_reached_ns() { return double(session->host.ReachedNs()); }

EMSCRIPTEN_KEEPALIVE double zinthos_waiting_for_ns() { return double(session->host.WaitingForNs()); }

EMSCRIPTEN_KEEPALIVE int zinthos_sleeps_for_key() { return session->host.SleepsForKey() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE double zinthos_now_ns() { return double(session->pc.Now()); }

// A key typed now; false when the emulated keyboard has no such key, no
// program runs to read it, or it is lost behind a flood of keys.
EMSCRIPTEN_KEEPALIVE int zinthos_type_key(const char* code, unsigned modifiers) {
    if (!session || !session->running) return 0;
    std::optional<web::KeyPress> press = web::KeyPressFor(code, modifiers);
    if (!press) return 0;
    return session->pc.TypeKeyNow(press->key, press->modifiers) ? 1 : 0;
}

// The picture the page shows now.
EMSCRIPTEN_KEEPALIVE const uint8_t* zinthos_picture_rgba() { return session->host.Newest().rgba.data(); }
EMSCRIPTEN_KEEPALIVE int zinthos_picture_width() { return session->host.Newest().width; }
EMSCRIPTEN_KEEPALIVE int zinthos_picture_height() { return session->host.Newest().height; }
EMSCRIPTEN_KEEPALIVE double zinthos_picture_serial() { return double(session->host.Newest().serial); }

}  // extern "C"
