/*
 * Turns terminal bytes into key presses with a state machine that Feed steps one byte at a time.
 * Plain bytes go through KeyForCharacter, CSI sequences collect in parameters until a final byte
 * hands them to CsiKey, and SS3 takes a single letter. The state and parameters outlive a call, so
 * a sequence split between two calls is still put together, unless the split falls right after its
 * escape. HostKey::None stands for no key and Push drops it, so the lookups can return it freely.
 */
#include "terminal/key_decoder.h"

#include <cstdlib>

namespace term {

namespace {

using emu::HostKey;

constexpr char kEscape = '\x1b';
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kLastControl = 0x1F;

// The US layout's punctuation: the key, and whether it is shifted.
struct Punctuation {
    char character;
    HostKey key;
    bool shift;
};

// One row a character: KeyForCharacter does not stop at a match, so of two rows for one character
// the later would win.
const Punctuation kPunctuation[] = {
    {' ', HostKey::Space, false},      {'-', HostKey::Minus, false},        {'_', HostKey::Minus, true},
    {'=', HostKey::Equals, false},     {'+', HostKey::Equals, true},        {'[', HostKey::LeftBracket, false},
    {'{', HostKey::LeftBracket, true}, {']', HostKey::RightBracket, false}, {'}', HostKey::RightBracket, true},
    {'\\', HostKey::Backslash, false}, {'|', HostKey::Backslash, true},     {';', HostKey::Semicolon, false},
    {':', HostKey::Semicolon, true},   {'\'', HostKey::Apostrophe, false},  {'"', HostKey::Apostrophe, true},
    {'`', HostKey::Grave, false},      {'~', HostKey::Grave, true},         {',', HostKey::Comma, false},
    {'<', HostKey::Comma, true},       {'.', HostKey::Period, false},       {'>', HostKey::Period, true},
    {'/', HostKey::Slash, false},      {'?', HostKey::Slash, true},         {'!', HostKey::Digit1, true},
    {'@', HostKey::Digit2, true},      {'#', HostKey::Digit3, true},        {'$', HostKey::Digit4, true},
    {'%', HostKey::Digit5, true},      {'^', HostKey::Digit6, true},        {'&', HostKey::Digit7, true},
    {'*', HostKey::Digit8, true},      {'(', HostKey::Digit9, true},        {')', HostKey::Digit0, true},
};

// Needs A to Z to follow one another in HostKey, as KeyForCharacter needs Digit0 to Digit9 to:
// Letter(2) is C.
HostKey Letter(int i) { return HostKey(int(HostKey::A) + i); }

// CSI n ~ keys (VT220 style).
HostKey TildeKey(int n) {
    // The function keys' numbers have gaps: 16 and 22 are no key, so F6 is 17 and F11 is 23.
    switch (n) {
    case 1:
    case 7: return HostKey::Home;
    case 2: return HostKey::Insert;
    case 3: return HostKey::Delete;
    case 4:
    case 8: return HostKey::End;
    case 5: return HostKey::PageUp;
    case 6: return HostKey::PageDown;
    case 11: return HostKey::F1;
    case 12: return HostKey::F2;
    case 13: return HostKey::F3;
    case 14: return HostKey::F4;
    case 15: return HostKey::F5;
    case 17: return HostKey::F6;
    case 18: return HostKey::F7;
    case 19: return HostKey::F8;
    case 20: return HostKey::F9;
    case 21: return HostKey::F10;
    case 23: return HostKey::F11;
    case 24: return HostKey::F12;
    default: return HostKey::None;
    }
}

// CSI or SS3 keys named by their final letter.
HostKey LetterKey(char final) {
    switch (final) {
    case 'A': return HostKey::Up;
    case 'B': return HostKey::Down;
    case 'C': return HostKey::Right;
    case 'D': return HostKey::Left;
    case 'H': return HostKey::Home;
    case 'F':
    case 'K': return HostKey::End;
    case 'P': return HostKey::F1;
    case 'Q': return HostKey::F2;
    case 'R': return HostKey::F3;
    case 'S': return HostKey::F4;
    default: return HostKey::None;
    }
}

void Push(std::vector<TypedKey>& keys, TypedKey key) {
    if (key.key != HostKey::None) keys.push_back(key);
}

}  // namespace

TypedKey KeyForCharacter(unsigned char c) {
    TypedKey typed;
    if (c >= 'a' && c <= 'z') {
        typed.key = Letter(c - 'a');
    } else if (c >= 'A' && c <= 'Z') {
        typed.key = Letter(c - 'A');
        typed.modifiers.shift = true;
    } else if (c >= '0' && c <= '9') {
        typed.key = HostKey(int(HostKey::Digit0) + (c - '0'));
    } else if (c == '\r' || c == '\n') {
        typed.key = HostKey::Enter;
    } else if (c == '\t') {
        typed.key = HostKey::Tab;
    } else if (c == '\b' || c == kDelete) {
        typed.key = HostKey::Backspace;
    } else if (c == kEscape) {
        typed.key = HostKey::Escape;
    } else if (c >= 1 && c <= 26) {
        typed.key = Letter(c - 1);
        typed.modifiers.ctrl = true;
    } else {
        for (const Punctuation& p : kPunctuation) {
            if (p.character == char(c)) {
                typed.key = p.key;
                typed.modifiers.shift = p.shift;
            }
        }
    }
    // A byte that matched nothing, such as 0, 28 to 31 or one above 127, leaves the key None.
    return typed;
}

void KeyDecoder::CsiKey(char final, std::vector<TypedKey>& keys) {
    // A private marker in front, such as the ? of a device attributes reply, means that this is no
    // key.
    if (parameters.empty() || (parameters[0] >= '0' && parameters[0] <= '9')) {
        int first = std::atoi(parameters.c_str());
        // A second parameter is the modifiers, 1 + shift(1) + alt(2) + ctrl(4).
        size_t semicolon = parameters.find(';');
        // Ctrl with Right sends "1;5" and C: the code is 5, less 1 is 4, the ctrl bit. Without a
        // semicolon, as in "15" and ~, the code is 1, no modifiers.
        int modifierCode = semicolon == std::string::npos ? 1 : std::atoi(parameters.c_str() + semicolon + 1);
        TypedKey typed;
        typed.key = final == '~' ? TildeKey(first) : LetterKey(final);
        // 16 is 1 plus four bits; the fourth, 8, is let through but sets nothing. A code out of
        // range still gives the key, without modifiers.
        if (modifierCode > 1 && modifierCode <= 16) {
            typed.modifiers.shift = (modifierCode - 1) & 1;
            typed.modifiers.alt = (modifierCode - 1) & 2;
            typed.modifiers.ctrl = (modifierCode - 1) & 4;
        }
        Push(keys, typed);
    }
}

void KeyDecoder::Feed(const char* data, size_t size, std::vector<TypedKey>& keys) {
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        switch (state) {
        case State::AfterReturn:
            // CR LF and CR NUL are one Enter.
            state = State::Ground;
            // Other bytes fall through and count as usual: CR then A is Enter and A, and CR CR is
            // two Enters.
            if (c == '\n' || c == 0) break;
            [[fallthrough]];
        case State::Ground:
            if (c == kEscape) {
                state = State::Escape;
            } else {
                Push(keys, KeyForCharacter(c));
                if (c == '\r') state = State::AfterReturn;
            }
            break;
        case State::Escape:
            parameters.clear();
            if (c == '[') {
                state = State::Csi;
            } else if (c == 'O') {
                state = State::Ss3;
            } else if (c == '_' || c == 'P' || c == ']') {
                state = State::String;
            } else if (c == kEscape) {
                // The first escape was the key; the state stays Escape, as the second may begin a
                // sequence.
                Push(keys, {HostKey::Escape, {}});
            } else {
                // Alt with a character.
                TypedKey typed = KeyForCharacter(c);
                typed.modifiers.alt = true;
                Push(keys, typed);
                state = State::Ground;
            }
            break;
        case State::Csi:
            if (c >= 0x40 && c <= 0x7E) {
                // Parameters stop growing at 33 bytes, one past the limit, which marks the
                // sequence as too long: its final byte is still swallowed, but gives no key.
                if (parameters.size() <= kLongestSequence) CsiKey(char(c), keys);
                state = State::Ground;
            } else if (c <= kLastControl) {
                // A control byte breaks the sequence off and is lost with it, except an escape,
                // which begins the next one.
                state = c == kEscape ? State::Escape : State::Ground;
            } else if (parameters.size() <= kLongestSequence) {
                parameters.push_back(char(c));
            }
            break;
        case State::Ss3:
            Push(keys, {LetterKey(char(c)), {}});
            state = State::Ground;
            break;
        case State::String:
            // The text of a string is skipped up to BEL or ESC \, so that a reply's letters are
            // not taken for typing.
            if (c == kEscape) state = State::StringEscape;
            else if (c == '\a') state = State::Ground;
            break;
        case State::StringEscape: state = c == '\\' ? State::Ground : State::String; break;
        }
    }
    // Only a lone escape is settled here; the other unfinished states wait for the next call.
    if (state == State::Escape) {
        Push(keys, {HostKey::Escape, {}});
        state = State::Ground;
    }
}

}  // namespace term
