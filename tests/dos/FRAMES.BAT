@ECHO OFF
REM The ROM fonts the video BIOS hands out, for the emulated PC, and the
REM show's screen and DAC at its two dump points, from the dump build.
FONTDUMP
STUFFKEY
ZDUMP
ECHO done >DONE.TXT
