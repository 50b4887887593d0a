// The run-time services: start-up and ending, the millisecond pause, the
// key read and the text-screen writer.
#pragma once

#include <stdint.h>

#include "platform/byte_text.h"

// Low byte: the BIOS video mode at start-up; high byte: 1 when the screen
// had more than 25 rows, else 0. Set by StartServices.
extern uint16_t startupTextMode;

// Records startupTextMode (switching to text mode 3 first when the display
// is in no text mode) and hooks Ctrl-Break (interrupt 1Bh).
void StartServices();

// Busy-waits `milliseconds` against the system timer; 0 returns at once.
void Pause(uint16_t milliseconds);

// Takes one keystroke from the keyboard BIOS, waiting while there is none.
// An extended key gives 0 and then, on the next call, its scan code; the
// empty keystroke the BIOS stores for Ctrl-Break gives 3. Then runs the
// break check.
uint8_t ReadKeyStroke();

// Writes `text` and CR LF at the BIOS cursor straight into text video
// memory, moves the cursor, then runs the break check.
void WriteTextLine(Text text);

// Sets the start-up mode again (3 unless it was 0 to 3 or 7), which clears
// the screen, and loads the ROM 8x8 font when it had more than 25 rows.
void RestoreTextMode(uint16_t textMode);

// Puts back the interrupt vectors StartServices changed and ends the
// program with `code`. The video mode is left as it is.
[[noreturn]] void ExitProgram(uint8_t code);

// If Ctrl-Break was pressed: clears the flag, empties the keyboard buffer,
// writes "^C" and CR LF at the cursor through the video BIOS (drawn into
// the frame buffer in mode 13h) and ends the program with 255.
void CheckBreak();
