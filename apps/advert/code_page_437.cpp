#include "code_page_437.h"

#include <iterator>
#include <utility>

namespace advert {

namespace {

// The characters of the codes that are not ASCII's own, in code order:
// codes 00h to 1Fh, 7Fh, then 80h to FFh.
// clang-format off
constexpr char32_t kOwnCharacters[32 + 1 + 128] = {
    // 00h to 1Fh: the ROM fonts' pictures for the control codes (00h draws
    // nothing and is not written).
    0, U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',  // 00h
    U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',  // 08h
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',  // 10h
    U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',  // 18h
    // 7Fh
    U'⌂',
    // 80h to FFh; FFh is the no-break space.
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',  // 80h
    U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',  // 88h
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',  // 90h
    U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',  // 98h
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',  // A0h
    U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',  // A8h
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',  // B0h
    U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',  // B8h
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',  // C0h
    U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',  // C8h
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',  // D0h
    U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',  // D8h
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',  // E0h
    U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',  // E8h
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',  // F0h
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',  // F8h
};
// clang-format on

// Characters that stand for the same letter as a code above, as
// keyboards and editors often write them.
constexpr std::pair<char32_t, uint8_t> kAlikes[] = {
    {U'\u03B2', 0xE1},  // Greek beta, drawn as the sharp s
    {U'\u03BC', 0xE6},  // Greek mu, drawn as the micro sign
    {U'\u2126', 0xEA},  // ohm sign, drawn as the Greek omega
    {U'\u2211', 0xE4},  // n-ary sum, drawn as the Greek sigma
};

uint8_t CodeOfOwn(size_t index) {
    if (index < 32) return static_cast<uint8_t>(index);
    if (index == 32) return 0x7F;
    return static_cast<uint8_t>(0x80 + index - 33);
}

}  // namespace

std::optional<uint8_t> ToCodePage437(char32_t character) {
    if (character >= 0x20 && character < 0x7F) return static_cast<uint8_t>(character);
    for (size_t i = 1; i < std::size(kOwnCharacters); ++i) {
        if (kOwnCharacters[i] == character) return CodeOfOwn(i);
    }
    for (const auto& [alike, code] : kAlikes) {
        if (alike == character) return code;
    }
    return std::nullopt;
}

char32_t FromCodePage437(uint8_t code) {
    if (code >= 0x20 && code < 0x7F) return code;
    if (code < 0x20) return kOwnCharacters[code];
    if (code == 0x7F) return kOwnCharacters[32];
    return kOwnCharacters[33 + code - 0x80];
}

}  // namespace advert
