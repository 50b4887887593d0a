@ECHO OFF
REM FillFrameBuffer read back from the VGA: runs off a multiple of 4,
REM short ones and ones that wrap around the 64 KiB window.
FILLCHK >FILL.TXT
ECHO done >DONE.TXT
