@ECHO OFF
REM The system timer against the BIOS's tick count.
TIMERCHK >TIMER.TXT
ECHO done >DONE.TXT
