// Interrupt 16h and the keyboard side of the BIOS: the 16-slot keystroke
// buffer in the BIOS data area, filled by key presses, emptied by the
// program.
#include "platform/bios_data_area.h"
#include "platform/emu/bios/bios_layout.h"
#include "platform/emu/keyboard/keymap.h"
#include "platform/emu/machine/machine.h"
#include "platform/interrupts.h"

namespace emu {

namespace {
uint32_t Bda(uint32_t field) { return LinearAddress(kBiosDataSegment, 0) + field; }
}  // namespace

bool Machine::KeyboardBufferEmpty() const {
    return memory.ReadWord(Bda(kBdaKeyboardHead)) == memory.ReadWord(Bda(kBdaKeyboardTail));
}

bool Machine::StoreKeystroke(uint16_t keystroke) {
    uint16_t start = memory.ReadWord(Bda(kBdaKeyboardBufferStart));
    uint16_t end = memory.ReadWord(Bda(kBdaKeyboardBufferEnd));
    uint16_t tail = memory.ReadWord(Bda(kBdaKeyboardTail));
    uint16_t next = tail + 2 == end ? start : uint16_t(tail + 2);
    if (next == memory.ReadWord(Bda(kBdaKeyboardHead))) return false;  // full: the BIOS beeps
    memory.WriteWord(Bda(tail), keystroke);
    memory.WriteWord(Bda(kBdaKeyboardTail), next);
    return true;
}

uint16_t Machine::TakeKeystroke() {
    uint16_t head = memory.ReadWord(Bda(kBdaKeyboardHead));
    uint16_t keystroke = memory.ReadWord(Bda(head));
    uint16_t next = uint16_t(head + 2);
    if (next == memory.ReadWord(Bda(kBdaKeyboardBufferEnd))) {
        next = memory.ReadWord(Bda(kBdaKeyboardBufferStart));
    }
    memory.WriteWord(Bda(kBdaKeyboardHead), next);
    return keystroke;
}

void Machine::PressKey(HostKey key, KeyModifiers modifiers) {
    KeyAction action = KeyActionFor(key, modifiers);
    switch (action.kind) {
    case KeyAction::Nothing: break;
    case KeyAction::Store: StoreKeystroke(action.code); break;
    case KeyAction::CtrlBreak: {
        // The BIOS empties the buffer, stores an all-zero keystroke and
        // calls whoever hooked interrupt 1Bh.
        uint16_t start = memory.ReadWord(Bda(kBdaKeyboardBufferStart));
        memory.WriteWord(Bda(kBdaKeyboardHead), start);
        memory.WriteWord(Bda(kBdaKeyboardTail), start);
        StoreKeystroke(0x0000);
        CallVector(kCtrlBreakInterrupt);
        break;
    }
    }
}

void Machine::DeliverDueKeys(uint64_t dueByNs) {
    TimedKeyPress press;
    while (keys.TakeDue(dueByNs, press)) {
        if (observer) observer->KeyArrived(press.key, press.modifiers);
        PressKey(press.key, press.modifiers);
    }
}

void Machine::KeyboardBios(Registers& regs) {
    CatchUpBeforeKeyboard();
    uint8_t ah = static_cast<uint8_t>(regs.ax >> 8);
    switch (ah) {
    case 0x00:  // wait for a keystroke and take it
    case 0x10:
        while (KeyboardBufferEmpty()) {
            Idle();
            CatchUpBeforeKeyboard(/*idleForKey=*/true);
        }
        regs.ax = TakeKeystroke();
        break;
    case 0x01:  // is a keystroke waiting? ZF clear and AX = it, if so
    case 0x11:
        if (KeyboardBufferEmpty()) {
            regs.flags |= kZeroFlag;
        } else {
            regs.flags &= uint16_t(~kZeroFlag);
            regs.ax = memory.ReadWord(Bda(memory.ReadWord(Bda(kBdaKeyboardHead))));
        }
        break;
    case 0x02:  // shift flags
        regs.ax = uint16_t(regs.ax & 0xFF00);
        break;
    case 0x05:  // store keystroke CX: AL 0 when stored, 1 when full
        regs.ax = uint16_t((regs.ax & 0xFF00) | (StoreKeystroke(regs.cx) ? 0 : 1));
        break;
    }
}

}  // namespace emu
