@ECHO OFF
REM A board's own advert, written into ZINTHOS.COM by zinthos-advert com:
REM the dump build's screen and DAC at its two dump points, with the ROM
REM fonts for the emulated PC; then how the board's own program ends on a
REM key and after Ctrl-Break, and the show as it comes after Ctrl-Break.
FONTDUMP
STUFFKEY
OWNDUMP
STUFFKEY
REPORT >BEFORE.TXT
OWNBOARD >STDOUT.TXT
IF ERRORLEVEL 255 GOTO own255
IF ERRORLEVEL 1 GOTO ownother
ECHO exit 0 >EXIT.TXT
GOTO ownended
:own255
ECHO exit 255 >EXIT.TXT
GOTO ownended
:ownother
ECHO exit 1 to 254 >EXIT.TXT
:ownended
REPORT >AFTER.TXT

BRKSOON
STUFFKEY
OWNBOARD
IF ERRORLEVEL 255 GOTO break255
IF ERRORLEVEL 1 GOTO breakother
ECHO exit 0 >BRKEXIT.TXT
GOTO breakended
:break255
ECHO exit 255 >BRKEXIT.TXT
GOTO breakended
:breakother
ECHO exit 1 to 254 >BRKEXIT.TXT
:breakended
REPORT >BRKAFTER.TXT

BRKSOON
STUFFKEY
ZINTHOS
IF ERRORLEVEL 255 GOTO show255
IF ERRORLEVEL 1 GOTO showother
ECHO exit 0 >SHOWBRK.TXT
GOTO showended
:show255
ECHO exit 255 >SHOWBRK.TXT
GOTO showended
:showother
ECHO exit 1 to 254 >SHOWBRK.TXT
:showended
ECHO done >DONE.TXT
