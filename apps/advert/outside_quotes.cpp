#include "outside_quotes.h"

namespace advert {

std::optional<UnsafeNonAscii> FirstUnsafeNonAscii(std::string_view text) {
    enum class In { Nothing, Comment, Basic, Literal, MultiBasic, MultiLiteral } in = In::Nothing;
    TextPlace place{1, 1};
    // Inside a multi-line basic string, after a backslash that ends its
    // line: the white space toml++ skips from there.
    bool trimming = false;
    auto startsWith = [&](size_t at, std::string_view s) { return text.substr(at, s.size()) == s; };
    // A byte-order mark may open the file.
    for (size_t at = startsWith(0, "\xEF\xBB\xBF") ? 3 : 0; at < text.size();) {
        const char c = text[at];
        const TextPlace here = place;
        size_t length = 1;
        switch (in) {
        case In::Nothing:
            if (static_cast<unsigned char>(c) >= 0x80) return UnsafeNonAscii{here, false};
            if (c == '#') in = In::Comment;
            else if (startsWith(at, "\"\"\"")) in = In::MultiBasic, length = 3;
            else if (startsWith(at, "'''")) in = In::MultiLiteral, length = 3;
            else if (c == '"') in = In::Basic;
            else if (c == '\'') in = In::Literal;
            break;
        case In::Comment:
            if (c == '\n') in = In::Nothing;
            break;
        case In::Basic:
        case In::Literal:
            if (c == '\n' || (c == '"' && in == In::Basic) || (c == '\'' && in == In::Literal)) in = In::Nothing;
            else if (c == '\\' && in == In::Basic && at + 1 < text.size() && text[at + 1] != '\n') length = 2;
            break;
        case In::MultiBasic:
        case In::MultiLiteral: {
            if (trimming) {
                if (c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
                trimming = false;
                if (static_cast<unsigned char>(c) >= 0x80) return UnsafeNonAscii{here, true};
            }
            const std::string_view close = in == In::MultiBasic ? "\"\"\"" : "'''";
            if (startsWith(at, close)) {
                // Up to two quotes more belong to the text.
                length = 3;
                while (length < 5 && at + length < text.size() && text[at + length] == close[0]) ++length;
                in = In::Nothing;
            } else if (c == '\\' && in == In::MultiBasic) {
                // A backslash, then only spaces or tabs to the end of the
                // line: the line ends there, and the white space up to the
                // next character goes.
                size_t next = at + 1;
                while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r')) ++next;
                if (next < text.size() && text[next] == '\n') trimming = true;
                else if (at + 1 < text.size()) length = 2;
            }
            break;
        }
        }
        // Past `length` characters, keeping the place.
        for (size_t i = 0; i < length && at < text.size(); ++i) {
            if (text[at] == '\n') {
                ++place.line;
                place.column = 1;
            } else {
                ++place.column;
            }
            NextCharacter(text, at);
        }
    }
    return std::nullopt;
}

}  // namespace advert
