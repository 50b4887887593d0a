/*
 * Holds the queries for a terminal and a byte-by-byte state machine that picks the replies out of
 * its input. Feed gathers a sequence's parameters or body; at its end CsiDone or StringDone
 * matches it against the known reply forms and records what it says. The state and the partial
 * sequence last between calls, so a reply may arrive split over several reads. The results gather
 * in one record, so a second round of queries adds to the first.
 */
#include "terminal/terminal_replies.h"

#include <cstdlib>
#include <vector>

namespace term {

const char kTerminalQueries[] =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[?2026$p"
    "\x1b[16t"
    "\x1b[14t"
    "\x1b[<c"
    "\x1b[c";

const char kGraphicsLimitQuery[] =
    "\x1b[?2;1S"
    "\x1b[c";

namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\a';
// Limits on sizes a terminal reports: larger ones are taken as garbage.
constexpr int kLargestCell = 512;
constexpr int kLargestArea = 65535;
// DA1's feature 4: sixel graphics.
constexpr int kSixelFeature = 4;
// XTSMGRAPHICS: item 2 is the sixel geometry, status 0 success.
constexpr int kSixelGeometryItem = 2;
constexpr int kGraphicsSuccess = 0;

// Splits parameters at semicolons, an empty one counting as 0 so that positions hold: "6;;8" gives
// {6, 0, 8} and "" gives {0}.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Further digits are dropped once the value has six, so it stays at 999999 at most: no
            // overflow, yet still above the size limits.
            if (value < 100000) value = value * 10 + (c - '0');
            any = true;
        } else if (c == ';') {
            numbers.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    numbers.push_back(any ? value : 0);
    return numbers;
}

// Zero fails too: a missing parameter reads as 0, and 0 means "not told" in the replies.
bool InRange(int value, int largest) { return value > 0 && value <= largest; }

}  // namespace

void ReplyParser::Feed(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        char c = data[i];
        switch (state) {
        case State::Ground:
            if (c == kEscape) state = State::Escape;
            break;
        case State::Escape:
            sequence.clear();
            overlong = false;
            if (c == '[') {
                state = State::Csi;
            } else if (c == '_' || c == 'P' || c == ']') {
                stringKind = c;
                state = State::String;
            } else {
                state = c == kEscape ? State::Escape : State::Ground;
            }
            break;
        case State::Csi:
            if (c >= 0x40 && c <= 0x7E) {
                if (!overlong) CsiDone(c);
                state = State::Ground;
            } else if (c == kEscape) {
                state = State::Escape;
            } else if (sequence.size() < kLongestSequence) {
                sequence.push_back(c);
            } else {
                // The state stays as it is until the final byte, where the flag keeps the cut-off
                // text from being parsed as a reply.
                overlong = true;
            }
            break;
        case State::String:
            if (c == kEscape) {
                state = State::StringEscape;
            } else if (c == kBell) {
                if (!overlong) StringDone();
                state = State::Ground;
            } else if (sequence.size() < kLongestSequence) {
                sequence.push_back(c);
            } else {
                overlong = true;
            }
            break;
        case State::StringEscape:
            if (c == '\\') {
                if (!overlong) StringDone();
                state = State::Ground;
            } else {
                state = State::Escape;
                // At i == 0 this wraps round and the loop's ++i brings it back to 0, so an escape
                // that ended the previous chunk works too.
                --i;  // a new sequence starts at this escape
            }
            break;
        }
    }
}

void ReplyParser::CsiDone(char final) {
    const std::string& p = sequence;
    if (final == 'c' && !p.empty() && p[0] == '?') {
        replies.deviceAttributes = true;
        ++replies.deviceAttributeReplies;
        std::vector<int> features = Numbers(p.substr(1));
        // The first number is the terminal's class, not a feature: "?62;4" gives {62, 4} and sets
        // sixel.
        for (size_t i = 1; i < features.size(); ++i) {
            if (features[i] == kSixelFeature) replies.sixel = true;
        }
    } else if (final == 'c' && !p.empty() && p[0] == '<') {
        replies.cterm = true;
    } else if (final == 'y' && p.size() > 1 && p[0] == '?' && p.back() == '$') {
        std::vector<int> numbers = Numbers(p.substr(1, p.size() - 2));
        // Mode 2026 is set (1) or reset (2): either way the terminal has it.
        if (numbers.size() == 2 && numbers[0] == 2026) {
            replies.synchronisedOutput = numbers[1] == 1 || numbers[1] == 2;
        }
    } else if (final == 'S' && !p.empty() && p[0] == '?') {
        std::vector<int> numbers = Numbers(p.substr(1));
        // A good reply is "?2;0;800;600" before the S; both sizes must pass, or neither is stored.
        if (numbers.size() == 4 && numbers[0] == kSixelGeometryItem && numbers[1] == kGraphicsSuccess &&
            InRange(numbers[2], kLargestArea) && InRange(numbers[3], kLargestArea)) {
            replies.graphicsWidth = numbers[2];
            replies.graphicsHeight = numbers[3];
        }
    } else if (final == 't' && !p.empty() && p[0] >= '0' && p[0] <= '9') {
        std::vector<int> numbers = Numbers(p);
        // Height comes before width: "6;16;8" is a cell 8 wide and 16 high. A leading 4 marks the
        // text area instead.
        if (numbers.size() == 3 && numbers[0] == 6 && InRange(numbers[1], kLargestCell) &&
            InRange(numbers[2], kLargestCell)) {
            replies.cellHeight = numbers[1];
            replies.cellWidth = numbers[2];
        } else if (numbers.size() == 3 && numbers[0] == 4 && InRange(numbers[1], kLargestArea) &&
                   InRange(numbers[2], kLargestArea)) {
            replies.areaHeight = numbers[1];
            replies.areaWidth = numbers[2];
        }
    }
}

void ReplyParser::StringDone() {
    // The kitty reply: APC G <keys> ; OK
    if (stringKind != '_' || sequence.empty() || sequence[0] != 'G') return;
    size_t semicolon = sequence.find(';');
    // The text after the first semicolon must be exactly OK, so an error message leaves the flag
    // unset; i=31 is the image id the query sent.
    if (semicolon != std::string::npos && sequence.compare(semicolon + 1, std::string::npos, "OK") == 0 &&
        sequence.find("i=31") != std::string::npos) {
        replies.kittyGraphics = true;
    }
}

}  // namespace term
