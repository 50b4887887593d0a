#include "run/timeline_csv.h"

#include <algorithm>
#include <cstdio>

#include "machine_time.h"
#include "platform/interrupts.h"
#include "platform/vga_ports.h"
#include "platform/video_modes.h"
#include "run/key_script.h"

namespace record {

namespace {

constexpr uint8_t kSetMode = 0x00;         // interrupt 10h AH=00h
constexpr uint8_t kWriteCharacter = 0x09;  // interrupt 10h AH=09h: a glyph at the cursor
constexpr uint8_t kTakeKeystroke = 0x00;   // interrupt 16h AH=00h
constexpr uint8_t kKeystrokeWaiting = 0x01;
constexpr uint8_t kEndProgram = 0x4C;  // interrupt 21h AH=4Ch, code in AL

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

}  // namespace

TimelineCsv::TimelineCsv(const emu::EmulatedPc& machine) : pc(machine), videoWritesSeen(machine.VideoWrites()) {}

void TimelineCsv::Row(uint64_t atNs, uint64_t durationNs, const char* event, const std::string& detail) {
    rows.push_back({atNs, Milliseconds(atNs) + "," + Milliseconds(durationNs) + "," + event + "," + detail + "\n"});
}

std::string TimelineCsv::Text() const {
    std::vector<CsvRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const CsvRow& a, const CsvRow& b) { return a.atNs < b.atNs; });
    std::string text = "time_ms,duration_ms,event,detail\n";
    for (const CsvRow& row : sorted) text += row.line;
    return text;
}

void TimelineCsv::Begin(Run kind) {
    const uint64_t now = pc.Now();
    const uint64_t writes = pc.VideoWrites() - videoWritesSeen;
    if (writes != 0 || kind != run) EndRun();
    if (writes != 0 && afterVideoBios) {
        // The video BIOS's own: a mode set's clearing, a glyph it drew.
        videoWritesSeen = pc.VideoWrites();
    } else if (writes != 0) {
        // The writes came between the last event and this one. The show
        // fills the screen with one colour in one sweep of 64000 stores.
        const uint8_t* screen = &pc.MemoryNow()[uint32_t{kFrameBufferSegment} * 16];
        bool oneColour = writes == kFrameBufferBytes;
        for (uint64_t i = 1; oneColour && i < kFrameBufferBytes; ++i) oneColour = screen[i] == screen[0];
        if (oneColour) {
            Row(lastEventNs, now - lastEventNs, "fill", "colour=" + std::to_string(screen[0]));
        } else {
            Row(lastEventNs, now - lastEventNs, "draw", "writes=" + std::to_string(writes));
        }
        videoWritesSeen = pc.VideoWrites();
    }
    if (kind != run) {
        run = kind;
        runStartNs = now;
        runEvents = 0;
        dacFirstEntry = dacLastEntry = -1;
        dacEntries = 0;
    }
    ++runEvents;
    runLastNs = now;
    lastEventNs = now;
    afterVideoBios = false;
}

void TimelineCsv::EndRun() {
    const uint64_t duration = runLastNs - runStartNs;
    switch (run) {
    case Run::None: break;
    case Run::TimerReads: Row(runStartNs, duration, "pause", "timer_reads=" + std::to_string(runEvents)); break;
    case Run::RetraceReads:
        Row(runStartNs, duration, "retrace_wait", "status_reads=" + std::to_string(runEvents));
        break;
    case Run::DacWrites:
        if (dacEntries == 0) break;
        Row(runStartNs, duration, "dac_program",
            "first=" + std::to_string(dacFirstEntry) + " last=" + std::to_string(dacLastEntry) +
                " entries=" + std::to_string(dacEntries));
        break;
    case Run::KeyPolls: Row(runStartNs, duration, "key_wait", "polls=" + std::to_string(runEvents)); break;
    }
    run = Run::None;
}

void TimelineCsv::Interrupt(uint8_t number, const Registers& before) {
    const uint8_t ah = uint8_t(before.ax >> 8);
    if (number == kKeyboardBiosInterrupt && ah == kKeystrokeWaiting) {
        Begin(Run::KeyPolls);
        return;
    }
    Begin(Run::None);
    afterVideoBios = number == kVideoBiosInterrupt;
    if (number == kVideoBiosInterrupt && ah == kSetMode) {
        Row(pc.Now(), 0, "mode_set", "mode=" + Hex(before.ax & 0x7F));
    } else if (number == kVideoBiosInterrupt && ah == kWriteCharacter) {
        Row(pc.Now(), 0, "bios_character", "code=" + Hex(before.ax & 0xFF));
    } else if (number == kKeyboardBiosInterrupt && ah == kTakeKeystroke) {
        keyReadPending = true;
        keyReadStartNs = pc.Now();
    } else if (number == kDosInterrupt && ah == kEndProgram) {
        Row(pc.Now(), 0, "exit", "code=" + std::to_string(before.ax & 0xFF));
    }
}

void TimelineCsv::InterruptDone(uint8_t number, const Registers&) {
    if (number != kKeyboardBiosInterrupt || !keyReadPending) return;
    keyReadPending = false;
    const uint64_t now = pc.Now();
    if (now > keyReadStartNs) Row(keyReadStartNs, now - keyReadStartNs, "key_wait", "");
    Row(now, 0, "key_read", "");
    lastEventNs = now;
}

void TimelineCsv::PortWritten(uint16_t port, uint8_t value) {
    if (port != kDacWriteAddressPort && port != kDacDataPort) {
        Begin(Run::None);
        return;
    }
    Begin(Run::DacWrites);
    if (port == kDacWriteAddressPort) {
        dacIndex = value;
        dacComponent = 0;
        return;
    }
    if (++dacComponent < 3) return;
    // Blue written: the entry is complete and the DAC moves to the next.
    dacComponent = 0;
    if (dacFirstEntry < 0) dacFirstEntry = dacIndex;
    dacLastEntry = dacIndex;
    ++dacEntries;
    ++dacIndex;
}

void TimelineCsv::PortRead(uint16_t port, uint8_t) {
    Begin(port == kInputStatus1Colour || port == kInputStatus1Mono ? Run::RetraceReads : Run::None);
}

void TimelineCsv::TimerRead(uint32_t) { Begin(Run::TimerReads); }

void TimelineCsv::KeyArrived(emu::HostKey key, emu::KeyModifiers modifiers) {
    // It comes between two bus events and ends no run.
    Row(pc.Now(), 0, "key_press", KeyName(key, modifiers));
}

void TimelineCsv::Finish(bool ended, uint64_t endNs) {
    Begin(Run::None);
    EndRun();
    if (!ended) Row(endNs, 0, "stopped", "before the program ended");
}

}  // namespace record
