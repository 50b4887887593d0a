// DOS file output for the test helpers that run under DOSBox: files in the
// current directory and standard output, through interrupt 21h.
#pragma once

#include <stdint.h>

#include "platform/pc.h"

// The program's own segment, for DOS calls that take an address in DS.
uint16_t ProgramSegment();

// The far address of something in the program's segment.
FarAddress Near(const void* pointer);

// Creates (or empties) `name` and returns its handle, or -1.
int16_t CreateFile(const char* name);
// Writes `size` bytes from `from`; false unless all were written.
bool WriteToFile(int16_t handle, FarAddress from, uint16_t size);
// Closes the file; false when DOS reports an error.
bool CloseFile(int16_t handle);

// Writes the zero-terminated `text` to standard output.
void WriteStandardOutput(const char* text);

// Appends `value` as `digits` upper-case hexadecimal digits and a
// terminating zero at `out`; returns the position of the zero.
char* AppendHex(char* out, uint16_t value, uint8_t digits);
