/*
 * Turns the bytes of an advert file into an Advert, or into a list of faults with their places.
 * The bytes pass checks of size, UTF-8 and characters outside quotes, then the TOML parser; a
 * fault in one of these ends the read, and only a parsed table reaches Reader. Reader starts from
 * a complete base advert and overwrites what the file names, gathering faults as it goes, so that
 * one run can show several. The base is the built-in advert, itself read by the same path over an
 * empty Advert.
 */
#include "advert_reader.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "advert_limits.h"
#include "code_page_437.h"
#include "colour_stops.h"
#include "default_advert.h"
#include "nearest_key.h"
#include "outside_quotes.h"
#include "string_places.h"
#include "utf8.h"

// Parse errors come back as values, as the reader's own do. Header-only,
// so that every build that reads an advert (the web page's too) has the
// same parser.
#define TOML_EXCEPTIONS 0
// Nothing here prints TOML. Like the macro above, this one must come before the include that looks
// at it.
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

namespace advert {

namespace {

using Keys = std::span<const std::string_view>;

// The keys each table knows.
constexpr std::string_view kTopKeys[] = {"advert", "greetings", "prompt", "times", "colours"};
constexpr std::string_view kPageKeys[] = {"lines"};
constexpr std::string_view kLineKeys[] = {"font", "x", "y", "text"};
constexpr std::string_view kPromptKeys[] = {"text", "x", "y", "letter_pause_ms"};
constexpr std::string_view kTimesKeys[] = {"black_before_flash_ms", "advert_hold_ms"};
constexpr std::string_view kColoursKeys[] = {"backdrop", "lettering"};
// Every key with its table, for a key written into the wrong one.
constexpr std::string_view kEveryKey[] = {
    "advert.lines",
    "greetings.lines",
    "prompt.text",
    "prompt.x",
    "prompt.y",
    "prompt.letter_pause_ms",
    "times.black_before_flash_ms",
    "times.advert_hold_ms",
    "colours.backdrop",
    "colours.lettering",
};

constexpr std::string_view kFontNames = "\"8x8\" or \"8x16\"";

std::string Join(Keys keys) {
    std::string text;
    for (std::string_view key : keys) text += (text.empty() ? "" : ", ") + std::string(key);
    return text;
}

// Worded to fit WrongType's sentence, as in "prompt.x is a string; it must be a whole number".
std::string_view TypeName(toml::node_type type) {
    switch (type) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "a list";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::floating_point: return "a number with a fraction";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time: return "a date or time";
    default: return "nothing";
    }
}

TextPlace PlaceOf(const toml::source_region& region) { return {region.begin.line, region.begin.column}; }

// Writes exactly `digits` digits, with leading zeros, and drops anything above them: Hex(0xE9, 4)
// is "00E9".
std::string Hex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = digits - 1; i >= 0; --i) text += kDigits[(value >> (4 * i)) & 0xF];
    return text;
}

// Four digits up to U+FFFF and six beyond: U+263A, but U+01F600.
std::string CodePoint(char32_t c) { return "U+" + Hex(c, c > 0xFFFF ? 6 : 4); }

// The codes below 20h, 7Fh, and 80h to 9Fh. A string can hold them through escapes such as \n even
// where the file shows none.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// A text as it is read, for the total that all texts must stay within.
struct TextSeen {
    // 0, 0 for a text that comes from the base advert and so has no place in the file.
    TextPlace place;
    size_t bytes;
};

// Serves one file and one call of Read, which moves the advert or the faults out. A part that
// fails its checks leaves a fault in errors_ and the reading goes on; advert_ may then be a
// mixture of old and new, which does no harm because Read gives it out only when errors_ is empty.
class Reader {
public:
    Reader(std::string_view source, Advert base) : source_(source), advert_(std::move(base)) {}

    ReadResult Read(const toml::table& root) {
        CheckKeys(root, kTopKeys, "the file's top level");
        if (const toml::table* page = Table(root, "advert", "advert")) {
            ReadPage(*page, "advert", advert_.advertLines, advertTexts_);
        } else {
            // A page the file leaves out is still played from the base, so its texts count towards
            // the total as well.
            Seen(advert_.advertLines, advertTexts_);
        }
        if (const toml::table* page = Table(root, "greetings", "greetings")) {
            ReadPage(*page, "greetings", advert_.greetingLines, greetingTexts_);
        } else {
            Seen(advert_.greetingLines, greetingTexts_);
        }
        if (const toml::table* prompt = Table(root, "prompt", "prompt")) ReadPrompt(*prompt);
        // Empty when the file has no prompt table, no text in it, or a text that was refused.
        // advert_ then still has the base's text, and that is what gets counted.
        if (promptTexts_.empty()) promptTexts_.push_back({{0, 0}, advert_.prompt.text.size()});
        if (const toml::table* times = Table(root, "times", "times")) ReadTimes(*times);
        if (const toml::table* colours = Table(root, "colours", "colours")) ReadColours(*colours);
        // Comes after both pages and the prompt, since it adds up the three lists that they fill.
        CheckTextTotal();

        // In the file's order, whatever order the keys were looked at in.
        std::stable_sort(errors_.begin(), errors_.end(), [](const Error& a, const Error& b) {
            // Line first, then column: 12:3 comes before 12:20 and 13:1. Faults at one place keep
            // the order in which they were found, as the sort is stable.
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        ReadResult result;
        if (errors_.empty()) {
            result.advert = std::move(advert_);
        } else {
            result.errors = std::move(errors_);
        }
        return result;
    }

private:
    void Fail(TextPlace place, std::string what, std::string allowed) {
        errors_.push_back({place.line, place.column, std::move(what), std::move(allowed)});
    }

    void WrongType(const toml::node& node, const std::string& name, std::string_view wanted, std::string allowed) {
        Fail(PlaceOf(node.source()),
             name + " is " + std::string(TypeName(node.type())) + "; it must be " + std::string(wanted),
             std::move(allowed));
    }

    // An unknown key is a fault, but the known keys beside it are still read by the caller. The
    // suggestion comes from the same table if a key there is near enough, and otherwise from the
    // other tables.
    void CheckKeys(const toml::table& table, Keys known, std::string_view where) {
        for (auto&& [key, node] : table) {
            std::string_view name = key.str();
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || k == name;
            if (isKnown) continue;
            std::string what = "unknown key '" + std::string(name) + "' in " + std::string(where);
            std::optional<std::string_view> near = NearestKey(name, known);
            if (!near) near = KeyOfAnotherTable(name);
            if (near) what += "; did you mean '" + std::string(*near) + "'?";
            Fail(PlaceOf(key.source()), what, Join(known));
        }
    }

    // "times.advert_hold_ms" for "advert_hold_ms" (or a slip of it) at
    // the wrong place.
    static std::optional<std::string_view> KeyOfAnotherTable(std::string_view name) {
        std::string_view lasts[std::size(kEveryKey)];
        for (size_t i = 0; i < std::size(kEveryKey); ++i) {
            // Leaves the part after the dot: "times.advert_hold_ms" becomes "advert_hold_ms". The
            // views point into kEveryKey's literals, so they stay valid when the array goes.
            lasts[i] = kEveryKey[i].substr(kEveryKey[i].find('.') + 1);
        }
        std::optional<std::string_view> near = NearestKey(name, lasts);
        if (!near) return std::nullopt;
        for (size_t i = 0; i < std::size(kEveryKey); ++i) {
            // Two entries end in "lines"; the first in the list wins, so the suggestion is
            // "advert.lines".
            if (lasts[i] == *near) return kEveryKey[i];
        }
        return std::nullopt;
    }

    // Null means either that the key is absent, which is allowed, or that it is no table, which
    // has been recorded as a fault. Callers treat both alike and keep the base's values.
    const toml::table* Table(const toml::table& parent, std::string_view key, const std::string& name) {
        const toml::node* node = parent.get(key);
        if (!node) return nullptr;
        if (const toml::table* table = node->as_table()) return table;
        WrongType(*node, name, "a table", "[" + name + "] with its keys");
        return nullptr;
    }

    std::optional<int64_t> WholeNumber(const toml::node& node, const std::string& name, int64_t lowest,
                                       int64_t highest, const std::string& allowed) {
        const toml::value<int64_t>* number = node.as_integer();
        if (!number) {
            WrongType(node, name, "a whole number", allowed);
            return std::nullopt;
        }
        int64_t value = number->get();
        // Compared in 64 bits, before a caller narrows the value to uint16_t: 65,541 is refused
        // here, where a cast alone would turn it into 5.
        if (value < lowest || value > highest) {
            Fail(PlaceOf(node.source()), name + " is " + std::to_string(value) + ", out of range", allowed);
            return std::nullopt;
        }
        return value;
    }

    // Like WholeNumber, but with a message of its own for a negative time and for one that is too
    // long. 0 and 600,000 are both accepted, 600,001 is not.
    std::optional<uint32_t> Time(const toml::node& node, const std::string& name) {
        const std::string allowed = "0 to " + std::to_string(kLongestTimeMs) + " milliseconds";
        const toml::value<int64_t>* number = node.as_integer();
        if (!number) {
            WrongType(node, name, "a whole number of milliseconds", allowed);
            return std::nullopt;
        }
        int64_t ms = number->get();
        if (ms < 0) {
            Fail(PlaceOf(node.source()), name + " is " + std::to_string(ms) + ": a time cannot be negative", allowed);
            return std::nullopt;
        }
        if (ms > int64_t{kLongestTimeMs}) {
            Fail(PlaceOf(node.source()), name + " is " + std::to_string(ms) + " ms, over ten minutes", allowed);
            return std::nullopt;
        }
        return static_cast<uint32_t>(ms);
    }

    // A text as code page 437 bytes that `font` draws; the first
    // character that cannot be drawn is the fault, at its own place.
    std::optional<std::string> Text(const toml::node& node, const std::string& name, Font font,
                                    std::string_view fontFault) {
        const toml::value<std::string>* string = node.as_string();
        if (!string) {
            WrongType(node, name, "a string", "text in quotes: \"...\"");
            return std::nullopt;
        }
        const std::string& utf8 = string->get();
        // The loop below decodes without a check of its own, so a malformed string has to be
        // turned away first.
        if (FirstInvalidUtf8(utf8)) {
            Fail(PlaceOf(node.source()), name + " is not UTF-8", "characters of code page 437");
            return std::nullopt;
        }
        std::string bytes;
        size_t index = 0;
        for (size_t at = 0; at < utf8.size(); ++index) {
            char32_t c = NextCharacter(utf8, at);
            // The parser gives a place for the string as a whole; that of a single character is
            // worked out from the source, and only once there is a fault to report.
            auto here = [&] { return CharacterPlace(source_, PlaceOf(node.source()), index); };
            if (IsControl(c)) {
                Fail(here(), name + " holds the control character " + CodePoint(c),
                     "printable characters; the ROM fonts' pictures of codes 01h to 1Fh are written as "
                     "themselves, \u263A to \u25BC");
                return std::nullopt;
            }
            std::optional<uint8_t> code = ToCodePage437(c);
            if (!code) {
                Fail(here(), name + ": '" + Utf8(c) + "' (" + CodePoint(c) + ") is not in code page 437",
                     "ASCII and the characters of code page 437: accented letters, box drawing, the shades "
                     "\u2591\u2592\u2593\u2588, Greek and mathematical signs");
                return std::nullopt;
            }
            if (font == Font::Rom8x8 && *code >= 0x80) {
                Fail(here(),
                     name + ": '" + Utf8(c) + "' (code page 437 " + Hex(*code, 2) +
                         "h) is not in the 8x8 ROM font, which draws codes 00h to 7Fh only",
                     std::string(fontFault));
                return std::nullopt;
            }
            // One byte a character, so the size of the result is also the number of cells it
            // fills; CheckOnScreen relies on that.
            bytes += static_cast<char>(*code);
        }
        return bytes;
    }

    // The line's cells and their shadow stay on the screen: the last
    // character's cell ends at column x + 8 × characters + 7, its shadow
    // two columns further; the glyph's last row is y + height - 1, its
    // shadow one row further.
    void CheckOnScreen(TextPlace place, const std::string& name, Font font, uint16_t x, uint16_t y,
                       size_t characters) {
        const uint16_t height = GlyphHeight(font);
        const char* fontName = font == Font::Rom8x8 ? "8x8" : "8x16";
        // At x = 0, 38 characters give 8 × 39 + 2 = 314 and fit, while 39 give 322 and do not. An
        // empty text has no width to check, but its row is still checked below.
        if (characters > 0 && x + kCellWidth * (characters + 1) + kShadowRight > kScreenWidth) {
            // Signed, because the room can be negative: at x = 319 it is -1, the division gives 0
            // and `most` becomes -1, which the message shows as 0.
            long most = (long(kScreenWidth) - kShadowRight - x) / kCellWidth - 1;
            Fail(place,
                 name + " runs off the right of the screen: its " + std::to_string(characters) +
                     " characters at x = " + std::to_string(x) + " reach column " +
                     std::to_string(x + kCellWidth * characters + kCellWidth - 1 + kShadowRight) +
                     " with their shadow",
                 "x + 8 \u00D7 (characters + 1) + 2 \u2264 320: at most " + std::to_string(most < 0 ? 0 : most) +
                     (most == 1 ? " character" : " characters") + " at x = " + std::to_string(x));
        }
        // In the 8x8 font y = 191 gives 191 + 8 + 1 = 200 and fits; y = 192 would put the shadow
        // on row 200, one past the last. In the 8x16 font the largest y is 183. A line can fail
        // this check and the one above, and then gets both faults.
        if (y + height + kShadowDown > kScreenHeight) {
            Fail(place,
                 name + " runs off the bottom of the screen: in the " + fontName +
                     " font at y = " + std::to_string(y) + " it reaches row " +
                     std::to_string(y + height - 1 + kShadowDown) + " with its shadow",
                 "y + " + std::to_string(height + kShadowDown) + " \u2264 200 in the " + fontName +
                     " font: y at most " + std::to_string(kScreenHeight - height - kShadowDown));
        }
    }

    std::optional<Font> FontOf(const toml::node& node, const std::string& name) {
        const toml::value<std::string>* string = node.as_string();
        if (!string) {
            WrongType(node, name, "a string", std::string(kFontNames));
            return std::nullopt;
        }
        if (string->get() == "8x8") return Font::Rom8x8;
        if (string->get() == "8x16") return Font::Rom8x16;
        std::string shown = string->get().size() <= 16 ? string->get() : string->get().substr(0, 16) + "...";
        // The cut at byte 16 can split a character of several bytes. A single "?" then takes the
        // place of the whole name, so that the message stays valid UTF-8.
        if (FirstInvalidUtf8(shown)) shown = "?";
        Fail(PlaceOf(node.source()), name + " is \"" + shown + "\", not a ROM font", std::string(kFontNames));
        return std::nullopt;
    }

    // Gives the line, or nothing once a fault in it has been recorded. No field has a default: a
    // line in the file replaces a whole line and takes nothing from the base.
    std::optional<Line> ReadLine(const toml::node& node, const std::string& name, std::vector<TextSeen>& texts) {
        const toml::table* table = node.as_table();
        if (!table) {
            WrongType(node, name, "a table", "{font = \"8x8\", x = 0, y = 0, text = \"...\"}");
            return std::nullopt;
        }
        CheckKeys(*table, kLineKeys, name);
        std::vector<std::string_view> missing;
        for (std::string_view key : kLineKeys) {
            if (!table->contains(key)) missing.push_back(key);
        }
        if (!missing.empty()) {
            std::string list;
            for (size_t i = 0; i < missing.size(); ++i) {
                // Commas, with "or" before the last: with x, y and text missing the list is "x, y
                // or text", with one missing just its name.
                list += (i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ") + std::string(missing[i]);
            }
            Fail(PlaceOf(table->source()), name + " has no " + list, "every line has font, x, y and text");
            return std::nullopt;
        }
        // Font, x and y are all looked at before the first return, so a line that is wrong in
        // several of them gets a fault for each.
        std::optional<Font> font = FontOf(*table->get("font"), name + ": font");
        auto x = WholeNumber(*table->get("x"), name + ": x", 0, kScreenWidth - 1,
                             "0 to " + std::to_string(kScreenWidth - 1));
        auto y = WholeNumber(*table->get("y"), name + ": y", 0, kScreenHeight - 1,
                             "0 to " + std::to_string(kScreenHeight - 1));
        // Which characters are allowed depends on the font, so without one the text is not looked
        // at.
        if (!font) return std::nullopt;
        const toml::node& textNode = *table->get("text");
        auto text = Text(textNode, name + ": text", *font,
                         "codes 00h to 7Fh in an 8x8 line (ASCII, and \u263A to \u2302), "
                         "or font = \"8x16\" for this line");
        if (!x || !y || !text) return std::nullopt;
        // The casts lose nothing, as WholeNumber has held both values to the screen. A line that
        // runs off it is still returned; the recorded fault is what keeps the advert back.
        CheckOnScreen(PlaceOf(table->source()), name, *font, uint16_t(*x), uint16_t(*y), text->size());
        texts.push_back({PlaceOf(textNode.source()), text->size()});
        return Line{*font, uint16_t(*x), uint16_t(*y), std::move(*text)};
    }

    // A `lines` list replaces the base's page as a whole, and an empty list leaves the page
    // without lines. A table without `lines` keeps the base's page and counts its texts.
    void ReadPage(const toml::table& page, const std::string& name, std::vector<Line>& lines,
                  std::vector<TextSeen>& texts) {
        CheckKeys(page, kPageKeys, "[" + name + "]");
        const toml::node* node = page.get("lines");
        if (!node) {
            Seen(lines, texts);
            return;
        }
        const std::string listName = name + ".lines";
        const toml::array* list = node->as_array();
        if (!list) {
            WrongType(*node, listName, "a list of lines", "[{font = \"8x8\", x = 0, y = 0, text = \"...\"}, ...]");
            return;
        }
        // Tested before any line is read, so an overlong list gives this one fault and none for
        // its lines. 32 lines pass, 33 do not.
        if (list->size() > kMostLinesOnAPage) {
            Fail(PlaceOf(node->source()),
                 listName + " has " + std::to_string(list->size()) + " lines, more than the DOS program holds",
                 "at most " + std::to_string(kMostLinesOnAPage) + " lines a page");
            return;
        }
        // Collected apart from `lines`, which still holds the base's page. Faulty lines are left
        // out while the later ones are still checked; messages count lines from 1 by their place
        // in the list, so a gap does not shift the numbers.
        std::vector<Line> read;
        for (size_t i = 0; i < list->size(); ++i) {
            std::optional<Line> line = ReadLine(*list->get(i), listName + ", line " + std::to_string(i + 1), texts);
            if (line) read.push_back(std::move(*line));
        }
        lines = std::move(read);
    }

    // The lines taken from the base, for the total of text bytes.
    static void Seen(const std::vector<Line>& lines, std::vector<TextSeen>& texts) {
        // If one of these takes the total past the limit, the place 0, 0 makes it a fault of the
        // file as a whole.
        for (const Line& line : lines) texts.push_back({{0, 0}, line.text.size()});
    }

    void ReadPrompt(const toml::table& table) {
        CheckKeys(table, kPromptKeys, "[prompt]");
        // Position and pause are stored before the text is looked at, since the check at the end
        // needs the position the prompt will really have, with the base's value for a coordinate
        // the file leaves out.
        Prompt& prompt = advert_.prompt;
        if (const toml::node* node = table.get("x")) {
            if (auto x =
                    WholeNumber(*node, "prompt.x", 0, kScreenWidth - 1, "0 to " + std::to_string(kScreenWidth - 1)))
                prompt.x = uint16_t(*x);
        }
        if (const toml::node* node = table.get("y")) {
            if (auto y =
                    WholeNumber(*node, "prompt.y", 0, kScreenHeight - 1, "0 to " + std::to_string(kScreenHeight - 1)))
                prompt.y = uint16_t(*y);
        }
        if (const toml::node* node = table.get("letter_pause_ms")) {
            if (auto ms = Time(*node, "prompt.letter_pause_ms")) prompt.letterPauseMs = *ms;
        }
        // Faults about the prompt's position point at its text if the file has one, and otherwise
        // at the table.
        TextPlace place = PlaceOf(table.source());
        if (const toml::node* node = table.get("text")) {
            place = PlaceOf(node->source());
            auto text = Text(*node, "prompt.text", Font::Rom8x8,
                             "codes 00h to 7Fh: the prompt is drawn in the 8x8 font (ASCII, and \u263A to \u2302)");
            // prompt.text is still the base's here; checking that against the file's position
            // could add a second fault about a text the file does not use.
            if (!text) return;
            prompt.text = std::move(*text);
            promptTexts_.push_back({place, prompt.text.size()});
        }
        // Runs even when the file gives no text: a new x alone can push the base's text off the
        // screen.
        CheckOnScreen(place, "the prompt", Font::Rom8x8, prompt.x, prompt.y, prompt.text.size());
    }

    void ReadTimes(const toml::table& table) {
        CheckKeys(table, kTimesKeys, "[times]");
        if (const toml::node* node = table.get("black_before_flash_ms")) {
            if (auto ms = Time(*node, "times.black_before_flash_ms")) advert_.blackBeforeFlashMs = *ms;
        }
        if (const toml::node* node = table.get("advert_hold_ms")) {
            if (auto ms = Time(*node, "times.advert_hold_ms")) advert_.advertHoldMs = *ms;
        }
    }

    void ReadStops(const toml::node& node, const std::string& name, size_t most, std::vector<DacColour>& stops) {
        const std::string allowed = "1 to " + std::to_string(most) + " colour stops \"#RRGGBB\"";
        const toml::array* list = node.as_array();
        if (!list) {
            WrongType(node, name, "a list of colour stops", allowed);
            return;
        }
        // At least one stop is needed; a file that wants the base's colours leaves the key out.
        if (list->empty() || list->size() > most) {
            Fail(PlaceOf(node.source()), name + " has " + std::to_string(list->size()) + " colour stops", allowed);
            return;
        }
        std::vector<DacColour> read;
        for (const toml::node& element : *list) {
            const toml::value<std::string>* text = element.as_string();
            // Empty both for an element that is no string and for a string that is no colour; the
            // branches below tell the two apart by `text`.
            std::optional<DacColour> colour = text ? ParseColourStop(text->get()) : std::nullopt;
            if (!text) {
                WrongType(element, name + ": a stop", "a string", "\"#RRGGBB\", six hex digits");
            } else if (!colour) {
                std::string shown = text->get().size() <= 16 ? text->get() : text->get().substr(0, 16) + "...";
                if (FirstInvalidUtf8(shown)) shown = "?";
                Fail(PlaceOf(element.source()), name + ": \"" + shown + "\" is not a colour stop",
                     "\"#RRGGBB\", six hex digits");
            } else {
                read.push_back(*colour);
            }
        }
        // Sizes differ if any stop was refused, and the base's stops then stay. Each bad stop has
        // had its own fault by now, as the loop does not end at the first.
        if (read.size() == list->size()) stops = std::move(read);
    }

    void ReadColours(const toml::table& table) {
        CheckKeys(table, kColoursKeys, "[colours]");
        if (const toml::node* node = table.get("backdrop")) {
            ReadStops(*node, "colours.backdrop", kMostBackdropStops, advert_.backdropStops);
        }
        if (const toml::node* node = table.get("lettering")) {
            ReadStops(*node, "colours.lettering", kMostLetteringStops, advert_.letteringStops);
        }
    }

    // The first text that takes the total past the limit is the fault; a
    // total past it from the base's texts alone cannot happen.
    void CheckTextTotal() {
        // Adds up in the order advert page, greetings page, prompt. With texts of 1,200, 800, 100
        // and 50 bytes the third takes the total to 2,100 and is named, with 2,150 in all; the
        // return keeps it to one fault. Exactly 2,048 bytes still pass.
        size_t total = 0;
        for (const std::vector<TextSeen>* texts : {&advertTexts_, &greetingTexts_, &promptTexts_}) {
            for (const TextSeen& text : *texts) {
                total += text.bytes;
                if (total <= kMostTextBytes) continue;
                size_t all = 0;
                for (const auto* t : {&advertTexts_, &greetingTexts_, &promptTexts_}) {
                    for (const TextSeen& s : *t) all += s.bytes;
                }
                Fail(text.place,
                     "this text brings the advert's texts to " + std::to_string(total) + " bytes (" +
                         std::to_string(all) + " in all), more than the DOS program holds",
                     "at most " + std::to_string(kMostTextBytes) +
                         " bytes in all lines of both pages and the prompt together");
                return;
            }
        }
    }

    // A view only: the bytes belong to the caller of ReadAdvert and must outlast the Reader.
    std::string_view source_;
    // Starts as the base and is overwritten piece by piece.
    Advert advert_;
    std::vector<Error> errors_;
    std::vector<TextSeen> advertTexts_, greetingTexts_, promptTexts_;
};

// The file over `base`: what it leaves out stays as `base` has it.
ReadResult ReadAdvertOver(std::string_view fileBytes, Advert base) {
    ReadResult result;
    // ReadAdvertFile has a limit of its own while reading; this one also covers bytes that reach
    // ReadAdvert in another way.
    if (fileBytes.size() > kLargestFileBytes) {
        result.errors.push_back(
            {0, 0, "the file is " + std::to_string(fileBytes.size()) + " bytes, too large for an advert",
             "at most " + std::to_string(kLargestFileBytes) + " bytes"});
        return result;
    }
    // Must come before the next check, whose fault is put together by decoding characters from
    // these bytes.
    if (std::optional<TextPlace> bad = FirstInvalidUtf8(fileBytes)) {
        result.errors.push_back(
            {bad->line, bad->column, "the file is not UTF-8: no character begins here", "a text file in UTF-8"});
        return result;
    }
    if (std::optional<UnsafeNonAscii> unsafe = FirstUnsafeNonAscii(fileBytes)) {
        size_t at = 0;
        for (uint32_t line = 1; line < unsafe->place.line; ++line) at = fileBytes.find('\n', at) + 1;
        for (uint32_t column = 1; column < unsafe->place.column; ++column) NextCharacter(fileBytes, at);
        char32_t c = NextCharacter(fileBytes, at);
        if (unsafe->afterLineEndingBackslash) {
            result.errors.push_back({unsafe->place.line, unsafe->place.column,
                                     "'" + Utf8(c) + "' (" + CodePoint(c) +
                                         ") right after a line-ending backslash, which this reader cannot take",
                                     std::string("an escape there (") +
                                         (c > 0xFFFF ? "\\U" + Hex(c, 8) : "\\u" + Hex(c, 4)) +
                                         "), or the character on the line before the backslash"});
        } else {
            result.errors.push_back({unsafe->place.line, unsafe->place.column,
                                     "not TOML: '" + Utf8(c) + "' (" + CodePoint(c) + ") outside quotes",
                                     "characters other than ASCII only in strings and comments"});
        }
        return result;
    }
    toml::parse_result parsed = toml::parse(fileBytes);
    // With exceptions off, the result converts to false on a parse error and then holds the error
    // in place of a table.
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        TextPlace place = PlaceOf(error.source());
        result.errors.push_back({place.line, place.column, "not TOML: " + std::string(error.description()), ""});
        return result;
    }
    // `parsed` owns the tables that Reader walks through, so it has to live until Read returns.
    return Reader(fileBytes, std::move(base)).Read(parsed.table());
}

}  // namespace

// The base is a copy of the built-in advert, so an empty file gives that advert unchanged.
ReadResult ReadAdvert(std::string_view fileBytes) { return ReadAdvertOver(fileBytes, DefaultAdvert()); }

const Advert& DefaultAdvert() {
    // Read on the first call and kept for the rest of the program; C++ makes threads that arrive
    // meanwhile wait for it.
    static const Advert advert = [] {
        // Calls ReadAdvertOver directly, because ReadAdvert would ask for DefaultAdvert again
        // while it is still being built. Over an empty Advert, anything the built-in text left out
        // would stay empty or zero.
        ReadResult read = ReadAdvertOver(DefaultAdvertText(), Advert{});
        if (!read.advert) {
            // errors.front() exists here: each path that gives no advert has recorded at least one
            // fault.
            throw std::logic_error("the built-in advert does not read: " +
                                   FormatError("zinthos.toml", read.errors.front()));
        }
        return *read.advert;
    }();
    return advert;
}

}  // namespace advert
