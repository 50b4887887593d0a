#include "show.h"

#include "effects/flash_fade.h"
#include "effects/scene.h"
#include "pages/advert_page.h"
#include "pages/greetings_page.h"
#include "platform/services.h"
#include "platform/vga.h"

void WriteFarewell() {
    WriteTextLine(MakeText(""));
    WriteTextLine(MakeText("Ikkkkkkkk"));
}

void RunShow() {
    StartServices();
    SetVideoMode(kMode13h);
    FlashFade(kBlackBeforeTheFlashMs);
    SetupScenePalette();
    DrawBackdrop();
    ShowAdvertPage();
    FlashFade(kAdvertHoldMs);
    ShowGreetingsPage();
    ReadKeyStroke();
    WriteFarewell();
    RestoreTextMode(startupTextMode);
    ExitProgram(0);
}
