#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora, tests/fuzz/corpus/<target>/.

Each seed is a small input in the layout the target's header comment
describes; together they reach the paths a fuzzer would take long to find
on its own (a selected font, a table of its own, Ctrl-Break, a full
keyboard buffer, every output format). Run from anywhere:

    tools/make_fuzz_seeds.py
"""
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fuzz" / "corpus"


# ---- sparkle_text: flags, selector, x, y, table segment:offset, length, text, table
VARIANT_8X16, SET_MODE_13H, SELECT_FONT, OWN_TABLE = 1, 2, 4, 8


def sparkle(flags, selector, x, y, text, segment=0, offset=0, table=b""):
    return struct.pack("<BBHHHHB", flags, selector, x, y, segment, offset, len(text)) + text + table


CHECKER = bytes([0xAA, 0x55]) * 64
SPARKLE_TEXT = {
    "nothing-selected": sparkle(SET_MODE_13H, 0, 8, 8, b"ZINTHOS"),
    "prompt-8x16": sparkle(VARIANT_8X16 | SET_MODE_13H | SELECT_FONT, 6, 32, 160, b"Press any key..."),
    "greeting-8x8": sparkle(SET_MODE_13H | SELECT_FONT, 3, 0, 0, b"ZINTHOS BBS 24h"),
    "upper-half-8x8": sparkle(SET_MODE_13H | SELECT_FONT, 4, 0, 96, bytes(range(0, 128, 3))),
    "upper-codes-with-selector-3": sparkle(SET_MODE_13H | SELECT_FONT, 3, 0, 96, bytes(range(120, 136))),
    "8x14-selector": sparkle(SET_MODE_13H | SELECT_FONT, 2, 16, 16, b"\x01\x02\xdb"),
    "unknown-selector": sparkle(SET_MODE_13H | SELECT_FONT, 0x42, 16, 16, b"x"),
    "own-table-wrapping-offset": sparkle(VARIANT_8X16 | SET_MODE_13H | SELECT_FONT | OWN_TABLE, 6, 100, 50,
                                         b"\x00\x01\x02\x03", 0x1234, 0xFFF0, CHECKER),
    "own-table-over-rom": sparkle(VARIANT_8X16 | SELECT_FONT | OWN_TABLE, 6, 0, 0, b"AB", 0xC000, 0x2000 + 65 * 16,
                                  b"\xff" * 32),
    "own-table-in-frame-buffer": sparkle(SELECT_FONT | OWN_TABLE, 3, 0, 0, b"\x00\x01", 0xA000, 0, b"\x81" * 16),
    "edges-255-blocks": sparkle(VARIANT_8X16 | SET_MODE_13H | SELECT_FONT, 6, 0xFFF8, 0xFFFF, b"\xdb" * 255),
    "text-mode-bottom-right": sparkle(SELECT_FONT, 6, 312, 199, b"\xdb\xdb"),
    # Bytes over the BIOS data area's video mode and column count, in text mode.
    "table-over-bios-data": sparkle(VARIANT_8X16 | SELECT_FONT, 6, 0, 0, b"\xdb", 0x0040, 0x0049,
                                    b"\x03\xff\xff"),
}


# ---- font_files: the whole input is the file
def pattern(size):
    return bytes((i * 37 + (i >> 3)) & 0xFF for i in range(size))


FONT_FILES = {f"{size}-bytes": pattern(size) for size in (0, 1, 1000, 2047, 2048, 2049, 4095, 4096, 4097)}


# ---- keyboard: presses of key, modifiers, time in microseconds
KEYS = ["None"] + [chr(c) for c in range(ord("A"), ord("Z") + 1)] + [f"Digit{d}" for d in range(10)] + [
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe", "Grave", "Comma",
    "Period", "Slash", "Space", "Enter", "Escape", "Backspace", "Tab"] + [f"F{n}" for n in range(1, 13)] + [
    "Up", "Down", "Left", "Right", "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "Shift", "Ctrl", "Alt", "CapsLock", "NumLock", "ScrollLock", "Pause"]
SHIFT, CTRL, ALT, CAPS = 1, 2, 4, 8
PROMPT_DONE_US = 11_761_000  # about where the show starts waiting for its key


def presses(*events):
    return b"".join(struct.pack("<BBI", KEYS.index(key), mods, at_us) for key, mods, at_us in events)


KEYBOARD = {
    "no-keys": b"",
    "enter-during-advert": presses(("Enter", 0, 2_000_000)),
    "key-after-the-prompt": presses(("A", SHIFT, PROMPT_DONE_US + 10_000)),
    "ctrl-break": presses(("Pause", CTRL, 5_000_000)),
    "break-then-key": presses(("Pause", CTRL, 4_000_000), ("Enter", 0, 6_000_000)),
    "nothing-stored": presses(("Shift", SHIFT, 1_000_000), ("F11", 0, 3_000_000), ("Pause", 0, 7_000_000),
                              ("Tab", CTRL, 9_000_000), ("Escape", ALT, 10_000_000)),
    "full-buffer": presses(*[(chr(ord("A") + i), CAPS, 3_000_000 + i) for i in range(20)]),
    "at-power-on": presses(("Space", 0, 0), ("Up", CTRL | ALT, 1)),
}


# ---- options: the arguments, each ended by a NUL
def argv(*arguments):
    return b"".join(a.encode() + b"\0" for a in arguments)


OPTIONS = {
    "gif": argv("show.gif"),
    "aspect-raw": argv("--aspect", "-"),
    "screenshot": argv("--at", "4000", "advert.png"),
    "timeline": argv("--timeline", "show.csv", "show.gif"),
    "changed-frames": argv("--format", "frames", "--changed-only", "shots/show-%05d.png"),
    "costs-and-keys": argv("--key-at", "9000", "--break-at", "5000", "--scale", "3", "--vram-ns", "0",
                           "--port-ns", "1000000", "x.rgb"),
    "fonts-quiet": argv("--font8", "rom8.bin", "--font16", "rom16.bin", "-q", "show.gif"),
    "directory": argv("frames/"),
    "help": argv("--help"),
    "version": argv("--version"),
    "scale-too-large": argv("--scale", "17", "show.gif"),
    "hold-and-key-at": argv("--hold", "100", "--key-at", "5", "a.gif"),
    "png-without-at": argv("name.png"),
    "video": argv("--crf", "20", "--fps", "60", "show.mp4"),
    "lossless-video": argv("--lossless", "--scale", "2", "--format", "mkv", "show"),
    "webp-quality": argv("--quality", "80", "--aspect", "show.webp"),
}


IAC, SB, SE, WILL, WONT, DO, DONT = 255, 250, 240, 251, 252, 253, 254
NAWS, TTYPE, BINARY, SGA = 31, 24, 0, 3


def line(split, *pieces):
    """A caller's bytes: the mode byte (1: again byte by byte), then the pieces."""
    return bytes([split]) + b"".join(pieces)


CALLER_INPUT = {
    "negotiation": line(0, bytes([IAC, WILL, NAWS, IAC, SB, NAWS, 0, 80, 0, 25, IAC, SE,
                                  IAC, WILL, TTYPE, IAC, SB, TTYPE, 0]) + b"ANSI" + bytes([IAC, SE,
                                  IAC, DO, BINARY, IAC, WILL, BINARY, IAC, DO, SGA])),
    "xterm-replies": line(1, b"\x1b[6;16;8t\x1b[4;384;640t\x1b[?2026;2$y\x1b[?63;1;2;4;6;9;15;22c"),
    "kitty-reply": line(0, b"\x1b_Gi=31;OK\x1b\\\x1b[?62;c"),
    "sixel-limit-reply": line(1, bytes([IAC, SB, NAWS, 0, 170, 0, 60, IAC, SE])
                              + b"\x1b[?63;4c\x1b[?2;0;1000;1000S\x1b[?63;4c"),
    "cterm-reply": line(0, b"\x1b[<0;1;2;3c"),
    "keys": line(1, b"hello\r\n\x1b[A\x1bOP\x1b[15;5~\x1b\x7f\x03"),
    "broken-subnegotiation": line(1, bytes([IAC, SB, NAWS, 1, IAC, SE, IAC, SB, TTYPE]) + b"\xff" * 40),
    "huge-naws": line(0, bytes([IAC, SB, NAWS, 255, 255, 255, 255, 255, 255, 255, 255, IAC, SE])),
}


# ---- advert_reader: the whole input is the advert file
DEFAULT_ADVERT = (pathlib.Path(__file__).resolve().parent.parent / "adverts" / "zinthos.toml").read_bytes()
ADVERT_READER = {
    "default": DEFAULT_ADVERT,
    "empty": b"",
    "own-board": "\n".join([
        "[advert]",
        "lines = [{font = \"8x16\", x = 0, y = 0, text = \"\u2591\u2592\u2593\u2588 OWL \u2588\u2593\u2592\u2591\"},",
        "         {font = \"8x8\", x = 30, y = 191, text = 'caf\\u00e9 \u263a'}]",
        "[[greetings.lines]]", "font = \"8x8\"", "x = 294", "y = 0", "text = \"\"\"\nA\\\n  B\"\"\"",
        "[prompt]", "text = \"Hit any key\"", "x = 0", "y = 100", "letter_pause_ms = 35",
        "[times]", "black_before_flash_ms = 0", "advert_hold_ms = 600000",
        "[colours]", "backdrop = [\"#FFFFFF\"]", "lettering = [\"#000000\", \"#ff0000\", \"#00FF00\", \"#0000FF\"]",
        ""]).encode(),
    "faults": "\n".join([
        "colors = 1", "[times]", "advert_hold_ms = -1", "black_before_flash_ms = 600001",
        "[prompt]", "text = \"\u2591\\t\u20ac\"", "x = 320.5",
        "[advert]", "lines = [7, {font = \"8x9\"}, {font = \"8x8\", x = 300, y = 199, text = \"far\"}]",
        "[colours]", "backdrop = []", "lettering = [\"#12345G\", 5]", ""]).encode(),
    "not-utf8": b"# caf\xe9\n[times]\n",
    "not-toml": b"[times\nadvert_hold_ms = = 1\n",
    "deep": b"a = " + b"[" * 300 + b"]" * 300 + b"\n",
}


def main():
    for target, seeds in [("sparkle_text", SPARKLE_TEXT), ("font_files", FONT_FILES), ("keyboard", KEYBOARD),
                          ("options", OPTIONS), ("caller_input", CALLER_INPUT),
                          ("advert_reader", ADVERT_READER)]:
        directory = CORPUS / target
        directory.mkdir(parents=True, exist_ok=True)
        for old in directory.iterdir():
            old.unlink()
        for name, data in seeds.items():
            (directory / name).write_bytes(data)


if __name__ == "__main__":
    main()
