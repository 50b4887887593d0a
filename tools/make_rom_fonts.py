#!/usr/bin/env python3
"""Builds the video BIOS ROM fonts: code page 437 in 8x16 and in 8x8.

Run from anywhere, with the Debian package console-setup-linux installed:

    python3 tools/make_rom_fonts.py [FONT_DIR]

It reads the VGA-style PSF console fonts from FONT_DIR (default
/usr/share/consolefonts), writes src/platform/emu/bios/rom_fonts.cpp of the
checkout this script sits in, and prints nothing on success except one
summary line on stderr. The same fonts always give the same file.

Fonts used, in order of preference for each glyph:
    8x16: Uni2-VGA16.psf.gz, then FullGreek-VGA16.psf.gz
    8x8:  Uni2-VGA8.psf.gz,  then FullGreek-VGA8.psf.gz, then Lat7-VGA8.psf.gz
The console fonts are public domain; their notice is copied into
LICENSES/console-fonts.txt. The few glyphs that no font here supplies
correctly are drawn by hand below (HAND_DRAWN_8X8).

Bitmaps: one byte per row, top row first, bit 7 is the leftmost pixel.
"""

import gzip
import os
import struct
import sys
import unicodedata

# ---------------------------------------------------------------------------
# Code page 437: the character each code shows, as the IBM PC ROM draws it.
# Codes 00h-1Fh and 7Fh are the graphic glyphs, not control characters; 00h
# (U+0000) and FFh (no-break space) are blank cells.

CP437 = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  # 00
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  # 10
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  # 20
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  # 30
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  # 40
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  # 50
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  # 60
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  # 70
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  # 80
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  # 90
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  # A0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  # B0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  # C0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  # D0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  # E0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  # F0
]

# The same shape under another name, tried when no font has the first one:
# the console fonts call the 10h/11h pointers black triangles.
ALTERNATES = {
    0x10: [0x25B6],  # black right-pointing triangle
    0x11: [0x25C0],  # black left-pointing triangle
}

BLANK_CODES = (0x00, 0x20, 0xFF)

FONT_DIR = '/usr/share/consolefonts'
FONTS_8X16 = ['Uni2-VGA16.psf.gz', 'FullGreek-VGA16.psf.gz']
FONTS_8X8 = ['Uni2-VGA8.psf.gz', 'FullGreek-VGA8.psf.gz', 'Lat7-VGA8.psf.gz']

OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..',
                      'src', 'platform', 'emu', 'bios', 'rom_fonts.cpp')

# ---------------------------------------------------------------------------
# PSF reading. Both versions end in a unicode table: for each glyph in turn,
# the characters it draws, then optional multi-character sequences, then a
# terminator. Only the single characters matter here.

PSF1_MAGIC = b'\x36\x04'
PSF1_MODE_512 = 0x01
PSF1_MODE_HAS_TABLE = 0x02
PSF2_MAGIC = b'\x72\xb5\x4a\x86'
PSF2_HAS_TABLE = 0x01


class Font:
    def __init__(self, name, height, glyphs, chars_per_glyph):
        self.name = name
        self.height = height
        self.glyphs = glyphs                # list of bytes, one per glyph
        self.chars = chars_per_glyph        # list of lists of code points
        self.glyph_of = {}                  # code point -> first glyph drawing it
        for index, chars in enumerate(chars_per_glyph):
            for c in chars:
                self.glyph_of.setdefault(c, index)


def parse_psf1(name, data):
    mode, height = data[2], data[3]
    count = 512 if mode & PSF1_MODE_512 else 256
    if not mode & PSF1_MODE_HAS_TABLE:
        raise ValueError(name + ': no unicode table')
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    pos = 4 + count * height
    table = []
    for _ in range(count):
        chars, in_sequences = [], False
        while True:
            (u,) = struct.unpack_from('<H', data, pos)
            pos += 2
            if u == 0xFFFF:
                break
            if u == 0xFFFE:
                in_sequences = True
            elif not in_sequences:
                chars.append(u)
        table.append(chars)
    return Font(name, height, glyphs, table)


def parse_psf2(name, data):
    (_, _, header_size, flags, count, glyph_size, height,
     width) = struct.unpack_from('<4sIIIIIII', data, 0)
    if width != 8 or glyph_size != height:
        raise ValueError(name + ': not an 8-pixel-wide font')
    if not flags & PSF2_HAS_TABLE:
        raise ValueError(name + ': no unicode table')
    glyphs = [data[header_size + i * glyph_size:header_size + (i + 1) * glyph_size]
              for i in range(count)]
    pos = header_size + count * glyph_size
    table = []
    for _ in range(count):
        end = data.index(b'\xff', pos)
        singles = data[pos:end].split(b'\xfe')[0]
        table.append([ord(c) for c in singles.decode('utf-8')])
        pos = end + 1
    return Font(name, height, glyphs, table)


def load_font(directory, name):
    with gzip.open(os.path.join(directory, name), 'rb') as f:
        data = f.read()
    if data[:2] == PSF1_MAGIC:
        return parse_psf1(name, data)
    if data[:4] == PSF2_MAGIC:
        return parse_psf2(name, data)
    raise ValueError(name + ': not a PSF font')


# ---------------------------------------------------------------------------
# Picking a glyph. A console font lets one bitmap stand in for several
# look-alike characters: Uni2 draws double-line box pieces with its single-
# line ones and the 1Eh/1Fh triangles with its arrows. The first of the
# CP437 characters a glyph lists is the one it was drawn for; for the others
# the font counts as not having the character, so the next font is asked.

# In Uni2-VGA8 and FullGreek-VGA8 the slots of most Greek letters (E0h-EEh)
# hold bitmaps of other characters: alpha shows sharp s, Gamma the box piece
# C3h, pi the triple bar, Sigma the box piece D3h and so on. Those codes are
# not taken from them (Lat7-VGA8 has a true pi; the rest are drawn by hand).
_GREEK_SHOWN_WRONG = {0xE0, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xED, 0xEE}
WRONG_GLYPHS = {
    'Uni2-VGA8.psf.gz': _GREEK_SHOWN_WRONG,
    'FullGreek-VGA8.psf.gz': _GREEK_SHOWN_WRONG,
}

WANTED = set(CP437) | {c for alts in ALTERNATES.values() for c in alts}


def glyph_for(font, char, code):
    if code in WRONG_GLYPHS.get(font.name, ()):
        return None
    index = font.glyph_of.get(char)
    if index is None:
        return None
    owner = next(c for c in font.chars[index] if c in WANTED)
    return font.glyphs[index] if owner == char else None


# ---------------------------------------------------------------------------
# Drawn by hand: the 8x8 glyphs no VGA8 font has (9Eh peseta, A9h reversed
# not sign, ECh infinity, EFh intersection, F0h identical to) and the Greek
# letters that every VGA8 font has wrong (see WRONG_GLYPHS). They follow the
# fonts' style: capitals on rows 0-6, lower case on rows 2-6, column 7 left
# free where the shape allows.

HAND_DRAWN_8X8 = {
    0x9E: ['####....',
           '##.##...',
           '##.##.#.',
           '####.###',
           '##....#.',
           '##....#.',
           '##.....#',
           '........'],
    0xA9: ['........',
           '........',
           '........',
           '#######.',
           '##......',
           '##......',
           '........',
           '........'],
    0xE0: ['........',
           '........',
           '.###.##.',
           '##.###..',
           '##..#...',
           '##.###..',
           '.###.##.',
           '........'],
    0xE2: ['#######.',
           '.##..##.',
           '.##.....',
           '.##.....',
           '.##.....',
           '.##.....',
           '####....',
           '........'],
    0xE4: ['#######.',
           '##...##.',
           '.##.....',
           '..##....',
           '.##.....',
           '##...##.',
           '#######.',
           '........'],
    0xE5: ['........',
           '........',
           '.######.',
           '##.##...',
           '##.##...',
           '##.##...',
           '.###....',
           '........'],
    0xE7: ['........',
           '........',
           '.######.',
           '##.##...',
           '...##...',
           '...##...',
           '...###..',
           '........'],
    0xE8: ['...#....',
           '.#####..',
           '##.#.##.',
           '##.#.##.',
           '##.#.##.',
           '.#####..',
           '...#....',
           '........'],
    0xE9: ['..###...',
           '.##.##..',
           '##...##.',
           '#######.',
           '##...##.',
           '.##.##..',
           '..###...',
           '........'],
    0xEA: ['..###...',
           '.##.##..',
           '##...##.',
           '##...##.',
           '.##.##..',
           '.##.##..',
           '###.###.',
           '........'],
    0xEB: ['...###..',
           '..##....',
           '...##...',
           '..####..',
           '.##..##.',
           '.##..##.',
           '..####..',
           '........'],
    0xEC: ['........',
           '........',
           '.##.##..',
           '##.#.##.',
           '##.#.##.',
           '.##.##..',
           '........',
           '........'],
    0xED: ['........',
           '......#.',
           '.#####..',
           '##..###.',
           '##.#.##.',
           '###..##.',
           '.#####..',
           '#.......'],
    0xEE: ['...###..',
           '..##....',
           '.##.....',
           '.#####..',
           '.##.....',
           '..##....',
           '...###..',
           '........'],
    0xEF: ['........',
           '..###...',
           '.##.##..',
           '##...##.',
           '##...##.',
           '##...##.',
           '##...##.',
           '........'],
    0xF0: ['........',
           '#######.',
           '........',
           '#######.',
           '........',
           '#######.',
           '........',
           '........'],
}


def bitmap(rows):
    return bytes(int(r.replace('#', '1').replace('.', '0'), 2) for r in rows)


def find_glyph(fonts, code):
    for char in [CP437[code]] + ALTERNATES.get(code, []):
        for font in fonts:
            glyph = glyph_for(font, char, code)
            if glyph is not None:
                return glyph, font.name
    return None, None


def build_table(fonts, height, hand_drawn):
    """Returns the 256 glyphs and, per code, where each came from."""
    glyphs, sources = [], []
    for code in range(256):
        if code in BLANK_CODES:
            glyph, source = bytes(height), 'blank'
        elif code in hand_drawn:
            found_in = find_glyph(fonts, code)[1]
            if found_in is not None:
                raise SystemExit('code %02Xh is drawn by hand but %s has it'
                                 % (code, found_in))
            glyph, source = bitmap(hand_drawn[code]), 'hand'
        else:
            glyph, source = find_glyph(fonts, code)
            if glyph is None:
                raise SystemExit('no glyph for code %02Xh (U+%04X) in %s'
                                 % (code, CP437[code], ', '.join(f.name for f in fonts)))
        if len(glyph) != height:
            raise SystemExit('code %02Xh: %d rows, want %d' % (code, len(glyph), height))
        if code not in BLANK_CODES and not any(glyph):
            raise SystemExit('code %02Xh: blank glyph' % code)
        glyphs.append(glyph)
        sources.append(source)
    # Every CP437 character looks different from every other one; two equal
    # bitmaps mean a font drew one character with another's shape.
    seen = {}
    for code, glyph in enumerate(glyphs):
        if code in BLANK_CODES:
            continue
        if glyph in seen:
            raise SystemExit('%dx%d: codes %02Xh and %02Xh have the same glyph'
                             % (8, height, seen[glyph], code))
        seen[glyph] = code
    return glyphs, sources


# ---------------------------------------------------------------------------
# Writing the C++ file.

LICENCE_LINES = [
    'Licence: the console fonts of console-setup are public domain ("All',
    'console fonts are public domain by nature"). Of the BDF sources named in',
    'the package\'s font notice, the VGA one, u_vga16.bdf, is Copyright (C)',
    '2000, 2001 by Dmitry Bolkhovityanov, under a permissive notice',
    '("Permission is hereby granted, free of charge, ... to deal in the',
    'Software without restriction ..."). Full notice: LICENSES/console-fonts.txt',
    '(from Debian\'s /usr/share/doc/console-setup-linux/copyright and',
    'copyright.fonts.gz).',
]


def describe(code):
    char = CP437[code]
    if code == 0x00:
        return 'null (blank)'
    if 0x20 < char < 0x7F:
        return "'%c'" % char
    return unicodedata.name(chr(char)).lower()


def table_lines(glyphs, sources):
    lines = []
    for code, glyph in enumerate(glyphs):
        values = ', '.join('0x%02X' % b for b in glyph)
        note = ' (hand-drawn)' if sources[code] == 'hand' else ''
        lines.append('    %s,  // 0x%02X %s%s' % (values, code, describe(code), note))
    return lines


def source_summary(fonts, sources):
    def code_lines(label, codes):
        lines = ['//   %s:' % label]
        for i in range(0, len(codes), 16):
            lines.append('//     ' + ' '.join('%02Xh' % c for c in codes[i:i + 16]))
        return lines

    lines = ['//   %s: every code not listed below' % fonts[0].name]
    for font in fonts[1:]:
        lines += code_lines(font.name, [c for c in range(256) if sources[c] == font.name])
    hand = [c for c in range(256) if sources[c] == 'hand']
    if hand:
        lines += code_lines('drawn by hand (no console font has them right)', hand)
    return lines


def write_cpp(path, fonts16, table16, sources16, fonts8, table8, sources8):
    out = []
    out.append('// The video BIOS ROM fonts: code page 437, 8x8 and 8x16.')
    out.append('//')
    out.append('// Generated by tools/make_rom_fonts.py; do not edit. Each line is one')
    out.append('// glyph, top row first, bit 7 the leftmost pixel.')
    out.append('//')
    out.append('// 8x16 glyphs come from these console-setup fonts:')
    out.extend(source_summary(fonts16, sources16))
    out.append('// 8x8 glyphs:')
    out.extend(source_summary(fonts8, sources8))
    out.append('// Codes 00h, 20h and FFh are blank.')
    out.append('//')
    out.extend('// ' + line for line in LICENCE_LINES)
    out.append('')
    out.append('#include "platform/emu/bios/rom_fonts.h"')
    out.append('')
    out.append('namespace emu {')
    out.append('')
    out.append('extern const uint8_t kRomFont8x8[kFont8x8Bytes] = {')
    out.extend(table_lines(table8, sources8))
    out.append('};')
    out.append('')
    out.append('extern const uint8_t kRomFont8x16[kFont8x16Bytes] = {')
    out.extend(table_lines(table16, sources16))
    out.append('};')
    out.append('')
    out.append('}  // namespace emu')
    out.append('')
    text = '\n'.join(out)
    if not text.isascii():
        raise SystemExit('generated text is not ASCII')
    with open(path, 'w', encoding='ascii', newline='\n') as f:
        f.write(text)


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else FONT_DIR
    fonts16 = [load_font(directory, n) for n in FONTS_8X16]
    fonts8 = [load_font(directory, n) for n in FONTS_8X8]
    for font in fonts16 + fonts8:
        want = 16 if font in fonts16 else 8
        if font.height != want:
            raise SystemExit('%s: %d rows, want %d' % (font.name, font.height, want))
    table16, sources16 = build_table(fonts16, 16, {})
    table8, sources8 = build_table(fonts8, 8, HAND_DRAWN_8X8)
    write_cpp(os.path.normpath(OUTPUT), fonts16, table16, sources16,
              fonts8, table8, sources8)
    hand = sum(s == 'hand' for s in sources8 + sources16)
    print('rom_fonts.cpp: 256 glyphs 8x16, 256 glyphs 8x8 (%d hand-drawn)' % hand,
          file=sys.stderr)


if __name__ == '__main__':
    main()
