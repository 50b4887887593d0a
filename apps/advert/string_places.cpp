#include "string_places.h"

namespace advert {

namespace {

// A walk through the source that keeps its place.
struct Cursor {
    std::string_view source;
    size_t at = 0;
    TextPlace place{1, 1};

    bool AtEnd() const { return at >= source.size(); }
    char Peek(size_t ahead = 0) const { return at + ahead < source.size() ? source[at + ahead] : '\0'; }
    bool StartsWith(std::string_view text) const { return source.substr(at, text.size()) == text; }
    void Step() {
        if (AtEnd()) return;
        if (source[at] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
        NextCharacter(source, at);
    }
    void Skip(size_t characters) {
        for (size_t i = 0; i < characters; ++i) Step();
    }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Past a line-ending backslash of a multi-line basic string: the newline
// and all blanks and newlines after it. True when the backslash was one.
bool SkipLineEndingBackslash(Cursor& cursor) {
    size_t ahead = 1;
    while (IsBlank(cursor.Peek(ahead))) ++ahead;
    if (cursor.Peek(ahead) == '\r') ++ahead;
    if (cursor.Peek(ahead) != '\n') return false;
    cursor.Skip(ahead + 1);
    while (!cursor.AtEnd() && (IsBlank(cursor.Peek()) || cursor.Peek() == '\n' || cursor.Peek() == '\r')) {
        cursor.Step();
    }
    return true;
}

// Characters of the source that a basic string's escape at the cursor
// stands on: \uXXXX is six, \UXXXXXXXX ten, the others two.
size_t EscapeLength(const Cursor& cursor) {
    switch (cursor.Peek(1)) {
    case 'u': return 6;
    case 'U': return 10;
    default: return 2;
    }
}

}  // namespace

TextPlace CharacterPlace(std::string_view source, TextPlace value, size_t index) {
    Cursor cursor{source};
    while (!cursor.AtEnd() && cursor.place.line < value.line) cursor.Step();
    while (!cursor.AtEnd() && cursor.place.column < value.column && cursor.Peek() != '\n') cursor.Step();
    if (cursor.place.line != value.line || cursor.place.column != value.column) return value;

    const char quote = cursor.Peek();
    if (quote != '"' && quote != '\'') return value;
    const bool basic = quote == '"';
    const bool multiLine = cursor.StartsWith(basic ? "\"\"\"" : "'''");
    cursor.Skip(multiLine ? 3 : 1);
    // A newline right after the opening quotes is not part of the text.
    if (multiLine && cursor.StartsWith("\r\n")) cursor.Skip(2);
    else if (multiLine && cursor.Peek() == '\n') cursor.Step();

    for (size_t i = 0; !cursor.AtEnd();) {
        if (basic && multiLine && cursor.Peek() == '\\' && SkipLineEndingBackslash(cursor)) continue;
        // A CRLF line end is one newline of the text.
        if (cursor.Peek() == '\r' && cursor.Peek(1) == '\n') cursor.Step();
        if (i == index) return cursor.place;
        if (basic && cursor.Peek() == '\\') {
            cursor.Skip(EscapeLength(cursor));
        } else {
            cursor.Step();
        }
        ++i;
    }
    return value;
}

}  // namespace advert
