// A CSV of what the show did on the machine, with machine times: mode
// sets and the glyphs the video BIOS drew, screen fills and other
// drawing, DAC programs (with their first and last entry),
// pauses (runs of timer reads), retrace waits (runs of Input Status 1
// reads), key waits and key reads, the keys that arrived and the exit
// code of the program. One row an event:
//
//   time_ms,duration_ms,event,detail
//
// A run is a stretch of one kind of bus activity with nothing else on the
// buses and no video-memory writes between.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/emu/emulated_pc.h"

namespace record {

class TimelineCsv : public emu::BusObserver {
public:
    explicit TimelineCsv(const emu::EmulatedPc& pc);

    void Interrupt(uint8_t number, const Registers& before) override;
    void InterruptDone(uint8_t number, const Registers& after) override;
    void PortWritten(uint16_t port, uint8_t value) override;
    void PortRead(uint16_t port, uint8_t value) override;
    void TimerRead(uint32_t count) override;

    // A key press the host typed, as it reached the machine.
    void KeyArrived(emu::HostKey key, emu::KeyModifiers modifiers) override;
    // The run is over: closes the open run; a run stopped before the
    // program ended is noted as such.
    void Finish(bool ended, uint64_t endNs);

    // The CSV, rows in time order.
    std::string Text() const;

private:
    enum class Run { None, TimerReads, RetraceReads, DacWrites, KeyPolls };

    // Called first by every bus event: notices video-memory writes since
    // the last event (a fill or drawing) and ends a run of another kind.
    void Begin(Run kind);
    void EndRun();
    void Row(uint64_t atNs, uint64_t durationNs, const char* event, const std::string& detail);

    struct CsvRow {
        uint64_t atNs;
        std::string line;
    };

    const emu::EmulatedPc& pc;
    std::vector<CsvRow> rows;  // in the order noticed: a run's row comes at its end
    uint64_t lastEventNs = 0;
    uint64_t videoWritesSeen = 0;
    bool afterVideoBios = false;  // the last event was a video BIOS call
    // A key read under way: the keyboard BIOS waits in it for a keystroke.
    bool keyReadPending = false;
    uint64_t keyReadStartNs = 0;

    Run run = Run::None;
    uint64_t runStartNs = 0;
    uint64_t runLastNs = 0;
    uint64_t runEvents = 0;
    // DAC programming: the entry being written and the entries completed.
    uint8_t dacIndex = 0;
    uint8_t dacComponent = 0;
    int dacFirstEntry = -1;
    int dacLastEntry = -1;
    uint32_t dacEntries = 0;
};

}  // namespace record
