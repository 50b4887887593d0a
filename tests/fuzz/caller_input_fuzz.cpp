// Everything a telnet caller or a terminal can send zinthos-term: telnet
// commands and subnegotiations, replies to the terminal queries, keys,
// and the window sizes they report; and, as a board's drop file, the
// same bytes as DOOR32.SYS.
//
// Input: one byte of mode (bit 0: the caller also sends the bytes a
// second time split one by one), then the bytes as they come on the line.
//
// Checked: no crash, no undefined behaviour, memory bounded (the bytes
// owed back to the caller are a bounded multiple of the input); every
// key decoded is a key of the PC's keyboard; every size reported, once
// bounded, places the picture inside the terminal; the room the replies
// give a sixel picture is within the cells and the graphics limit.
#include <stdexcept>
#include <string>
#include <vector>

#include "door/door32.h"
#include "fuzz/fuzz_input.h"
#include "pictures/picture_fit.h"
#include "pictures/picture_room.h"
#include "telnet/telnet_transport.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_replies.h"

namespace {

using fuzz::Check;

void CheckSize(const term::TerminalSize& told) {
    term::TerminalSize size = term::Bounded(told);
    Check(size.columns >= 1 && size.columns <= term::kMostColumns && size.rows >= 1 && size.rows <= term::kMostRows,
          "bounded sizes are within the bounds");
    term::Area cells = term::HalfBlockArea(size, true);
    Check(cells.x >= 0 && cells.width >= 1 && cells.x + cells.width <= size.columns, "half blocks fit across");
    Check(cells.y >= 0 && (cells.y + cells.height + 1) / 2 <= size.rows, "half blocks fit down");
    term::ImagePlacement image = term::ImageArea(size);
    Check(image.column >= 0 && image.column + image.columns <= size.columns, "images fit across");
    Check(image.row >= 0 && image.row + image.rows <= size.rows, "images fit down");
}

void Feed(term::TelnetTransport& telnet, term::ReplyParser& replies, term::KeyDecoder& keys, const uint8_t* data,
          size_t size) {
    std::string terminal, owed;
    telnet.Receive(reinterpret_cast<const char*>(data), size, terminal, owed);
    Check(terminal.size() <= size, "no more terminal bytes than came");
    // Each option command may be answered once or twice; nothing grows
    // faster than what came.
    Check(owed.size() <= 8 * size + 64, "protocol replies bounded by the input");
    replies.Feed(terminal.data(), terminal.size());
    std::vector<term::TypedKey> typed;
    keys.Feed(terminal.data(), terminal.size(), typed);
    Check(typed.size() <= terminal.size(), "at most one key a byte");
    for (const term::TypedKey& key : typed) {
        Check(key.key != emu::HostKey::None && key.key <= emu::HostKey::Pause, "keys are the keyboard's");
    }
    if (auto size = telnet.TakeResize()) CheckSize(*size);
    Check(telnet.TerminalType().size() <= 40, "terminal types are cut short");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input{data, size};
    uint8_t mode = input.Byte();
    size_t count = input.Left();
    const uint8_t* line = input.Take(count);

    term::TelnetTransport telnet;
    std::string start;
    telnet.Start(start);
    term::ReplyParser replies;
    term::KeyDecoder keys;
    Feed(telnet, replies, keys, line, count);
    if (mode & 1) {
        for (size_t i = 0; i < count; ++i) Feed(telnet, replies, keys, line + i, 1);
    }
    const term::TerminalReplies& told = replies.Replies();
    Check(told.cellWidth >= 0 && told.cellWidth <= 512 && told.cellHeight >= 0 && told.cellHeight <= 512,
          "cell sizes within reason");
    CheckSize({80, 24, told.cellWidth, told.cellHeight});
    term::PixelReports pixels;
    pixels.window = telnet.TakeResize().value_or(term::TerminalSize{});
    pixels.repliedCellWidth = told.cellWidth;
    pixels.repliedCellHeight = told.cellHeight;
    pixels.repliedAreaWidth = told.areaWidth;
    pixels.repliedAreaHeight = told.areaHeight;
    pixels.repliedGraphicsLimit = {told.graphicsWidth, told.graphicsHeight};
    term::PictureRoom room = term::ChoosePictureRoom(pixels);
    Check(room.size.cellWidth >= 1 && room.size.cellWidth <= term::kLargestCellSize && room.size.cellHeight >= 1 &&
              room.size.cellHeight <= term::kLargestCellSize,
          "the room's cell is always known and within reason");
    term::ImagePlacement sixel = term::ImageArea(room.size, room.graphicsLimit);
    Check(sixel.width <= room.size.columns * room.size.cellWidth && sixel.width <= room.graphicsLimit.width &&
              sixel.height <= room.size.rows * room.size.cellHeight && sixel.height <= room.graphicsLimit.height,
          "a sixel picture within the cells and the limit");
    // What goes back out is the protocol's: IAC doubled, nothing lost.
    std::string out;
    telnet.Send(std::string(reinterpret_cast<const char*>(line), count), out);
    Check(out.size() >= count, "sent bytes are all sent");
    try {
        term::DoorLine door = term::ParseDoor32(std::string(reinterpret_cast<const char*>(line), count), "fuzz");
        Check(door.local || door.socket >= 0, "a door's socket is a descriptor number");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
