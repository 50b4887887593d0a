// What a terminal says about itself. At the start the program sends a
// handful of queries, the primary device attributes last: every terminal
// that answers anything answers that one, and in order, so its reply means
// that all the replies have come. A terminal that answers none is waited
// for only a short time.
#pragma once

#include <cstddef>
#include <string>

namespace term {

// The queries, in the order sent: the kitty graphics protocol (a 1x1
// image it is asked to check, not show), synchronised output (DECRQM of
// mode 2026), the cell size in pixels (XTWINOPS 16), the text area in
// pixels (XTWINOPS 14), CTerm's own device attributes (CSI < c), and the
// primary device attributes (DA1).
extern const char kTerminalQueries[];
// Asked of a sixel terminal once it has said so: the largest sixel image
// it draws (XTSMGRAPHICS, read the geometry's maximum), then DA1 again.
// Others are not asked: to some, CSI ... S scrolls the screen.
extern const char kGraphicsLimitQuery[];

struct TerminalReplies {
    bool deviceAttributes = false;  // DA1 came: nothing more will
    int deviceAttributeReplies = 0;
    bool sixel = false;  // DA1 lists feature 4
    bool kittyGraphics = false;
    bool synchronisedOutput = false;
    bool cterm = false;  // answered CSI < c
    int cellWidth = 0;   // pixels, 0 when not told
    int cellHeight = 0;
    int areaWidth = 0;  // the text area in pixels
    int areaHeight = 0;
    int graphicsWidth = 0;  // the largest sixel image, 0 when not told
    int graphicsHeight = 0;
};

// Reads replies from the terminal's bytes. Anything else (keys typed
// meanwhile, unknown replies) is dropped. Its memory is bounded whatever
// comes: an over-long sequence is dropped whole.
class ReplyParser {
public:
    void Feed(const char* data, size_t size);
    const TerminalReplies& Replies() const { return replies; }

private:
    enum class State { Ground, Escape, Csi, String, StringEscape };
    void CsiDone(char final);
    void StringDone();

    // Longer sequences than this are none of the replies asked for.
    static constexpr size_t kLongestSequence = 256;
    State state = State::Ground;
    std::string sequence;  // parameters of a CSI, body of an APC/DCS/OSC
    bool overlong = false;
    char stringKind = 0;  // '_' APC, 'P' DCS, ']' OSC
    TerminalReplies replies;
};

}  // namespace term
