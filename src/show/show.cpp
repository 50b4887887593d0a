#include "show.h"

#include "effects/flash_fade.h"
#include "effects/scene.h"
#include "pages/advert_page.h"
#include "pages/greetings_page.h"
#include "platform/services.h"
#include "platform/vga.h"
#include "show/advert_table.h"

namespace {

uint32_t BlackBeforeTheFlashMs() { return showAdvert->blackBeforeTheFlashMs; }
uint32_t AdvertHoldMs() { return showAdvert->advertHoldMs; }

}  // namespace

void WriteFarewell() {
    WriteTextLine(MakeText(""));
    WriteTextLine(MakeText("Ikkkkkkkk"));
}

void RunShow() {
    StartServices();
    SetVideoMode(kMode13h);
    FlashFade(BlackBeforeTheFlashMs());
    SetupScenePalette();
    DrawBackdrop();
    ShowAdvertPage();
    FlashFade(AdvertHoldMs());
    ShowGreetingsPage();
    ReadKeyStroke();
    WriteFarewell();
    RestoreTextMode(startupTextMode);
    ExitProgram(0);
}
