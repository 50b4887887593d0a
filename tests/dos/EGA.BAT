@ECHO OFF
REM On an EGA the show refuses to start: it needs a VGA. (So do the
REM helpers, which share its start-up code.)
ZINTHOS
IF ERRORLEVEL 2 GOTO other
IF ERRORLEVEL 1 GOTO refused
ECHO exit 0 >EXIT.TXT
GOTO ended
:refused
ECHO exit 1 >EXIT.TXT
GOTO ended
:other
ECHO exit 2 or more >EXIT.TXT
:ended
ECHO done >DONE.TXT
