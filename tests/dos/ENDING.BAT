@ECHO OFF
REM How the show leaves the machine: exit code, text mode, interrupt 1Bh,
REM standard output. Then the same for the Ctrl-Break path.
REPORT >BEFORE.TXT
STUFFKEY
ZINTHOS >STDOUT.TXT
IF ERRORLEVEL 255 GOTO show255
IF ERRORLEVEL 1 GOTO showother
ECHO exit 0 >EXIT.TXT
GOTO showended
:show255
ECHO exit 255 >EXIT.TXT
GOTO showended
:showother
ECHO exit 1 to 254 >EXIT.TXT
:showended
REPORT >AFTER.TXT

REPORT >BRKBEFOR.TXT
BREAKCHK >BRKOUT.TXT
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
ECHO done >DONE.TXT
