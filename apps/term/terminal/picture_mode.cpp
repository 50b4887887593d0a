/*
 * Decides how a terminal gets its picture. ChooseMode goes through the evidence, from graphics
 * replies and names down to the terminfo entry and a plain guess, and stops at the first that
 * fits. ForceMode lays a mode asked for by name over that result and keeps parts of it. Both use
 * BbsScreen for the code page 437 settings, which belong together.
 */
#include "terminal/picture_mode.h"

#include <algorithm>
#include <cctype>

namespace term {

namespace {

struct NamedMode {
    const char* name;
    PictureMode mode;
};

// Read both ways, by ModeNamed and NameOf. Names are compared exactly, so "Sixel" finds nothing.
const NamedMode kModes[] = {
    {"sixel", PictureMode::Sixel},          {"kitty", PictureMode::Kitty},    {"iterm", PictureMode::Iterm},
    {"truecolor", PictureMode::TrueColour}, {"256", PictureMode::Palette256}, {"ansi", PictureMode::Ansi16},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Terminal types of the clients that speak ANSI-BBS in code page 437.
bool IsBbsTerminal(const std::string& term) {
    static const char* const kTypes[] = {"ansi", "ansi-bbs", "pcansi", "syncterm", "cterm", "scoansi", "netrunner"};
    for (const char* type : kTypes) {
        // Whole names only: "ansi-256color" is no match here and goes on to the test for 256.
        if (term == type) return true;
    }
    return false;
}

}  // namespace

const char kModeNames[] = "sixel, kitty, iterm, truecolor, 256, ansi";

std::optional<PictureMode> ModeNamed(const std::string& name) {
    for (const NamedMode& entry : kModes) {
        if (name == entry.name) return entry.mode;
    }
    return std::nullopt;
}

const char* NameOf(PictureMode mode) {
    for (const NamedMode& entry : kModes) {
        if (mode == entry.mode) return entry.name;
    }
    return "?";
}

namespace {

// A PC's screen: code page 437, no alternate screen.
ModeChoice BbsScreen(ModeChoice choice) {
    choice.mode = PictureMode::Ansi16;
    choice.codePage437 = true;
    choice.alternateScreen = false;
    return choice;
}

// A terminal that answered nothing, by its entry.
ModeChoice ByTerminfo(ModeChoice choice, const TerminfoEntry& entry) {
    // The 24-bit flag outranks the count. Below that, 88 colours get the 16-colour mode, and fewer
    // than 8 set noColour, on which Session::Run gives up before it draws.
    if (entry.directColour) {
        choice.mode = PictureMode::TrueColour;
    } else if (entry.colours >= 256) {
        choice.mode = PictureMode::Palette256;
    } else if (entry.colours >= 8) {
        choice.mode = PictureMode::Ansi16;
    } else {
        choice.mode = PictureMode::Ansi16;
        choice.noColour = true;
    }
    return choice;
}

}  // namespace

ModeChoice ChooseMode(const TerminalReplies& replies, const TerminalHints& hints) {
    ModeChoice choice;
    choice.synchronisedOutput = replies.synchronisedOutput;
    if (hints.terminfo) choice.alternateScreen = hints.terminfo->alternateScreen;
    std::string term = Lower(hints.term);
    std::string program = Lower(hints.termProgram);
    std::string colours = Lower(hints.colorTerm);
    // The order is the preference. Sixel comes before the BBS test, so a CTerm that reports sixel
    // draws sixel and keeps the alternate screen setting.
    if (replies.kittyGraphics) {
        choice.mode = PictureMode::Kitty;
    } else if (program == "iterm.app") {
        choice.mode = PictureMode::Iterm;
    } else if (replies.sixel) {
        choice.mode = PictureMode::Sixel;
    } else if (replies.cterm || IsBbsTerminal(term)) {
        choice = BbsScreen(choice);
        // CTerm turns blink into bright backgrounds on request.
        choice.iceColours = replies.cterm;
    } else if (colours == "truecolor" || colours == "24bit" || Contains(term, "direct")) {
        choice.mode = PictureMode::TrueColour;
    } else if (Contains(term, "256")) {
        choice.mode = PictureMode::Palette256;
    } else if (hints.overTelnet && !replies.deviceAttributes) {
        choice = BbsScreen(choice);
    } else if (!replies.deviceAttributes && hints.terminfo) {
        // The entry's colours count only for a silent terminal; one that sent device attributes
        // gets 256 colours below.
        choice = ByTerminfo(choice, *hints.terminfo);
    } else {
        choice.mode = PictureMode::Palette256;
    }
    return choice;
}

ModeChoice ForceMode(ModeChoice choice, PictureMode mode, const TerminalHints& hints) {
    // Saved because it is cleared for the other modes and only ansi takes it back.
    bool ice = choice.iceColours;
    choice.noColour = false;
    choice.codePage437 = false;
    choice.iceColours = false;
    // Worked out afresh, as BbsScreen may have turned it off in the automatic choice.
    choice.alternateScreen = !hints.terminfo || hints.terminfo->alternateScreen;
    if (mode == PictureMode::Ansi16) {
        choice = BbsScreen(choice);
        choice.iceColours = ice;
    }
    choice.mode = mode;
    return choice;
}

}  // namespace term
