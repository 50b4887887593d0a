// The show: its scenes in their fixed order, the key wait and the ending.
#pragma once

// The program's entry logic. Does not return: it ends the program.
[[noreturn]] void RunShow();

// Writes the two farewell lines to the text screen.
void WriteFarewell();
