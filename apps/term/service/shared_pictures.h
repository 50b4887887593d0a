// The show's pictures as the callers' terminals are sent them, made once
// for every picture mode and screen size that callers have, and shared by
// all the callers that have it: a picture costs its encoding once, not
// once a caller. Each picture comes two ways: after the one before it
// (only the cells that changed), and whole (for a caller that skipped
// some, or came to this size by a resize). The bytes are inside the
// telnet protocol already (IAC doubled).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "pictures/screen_painter.h"
#include "service/recorded_show.h"
#include "telnet/telnet_transport.h"

namespace term {

struct PictureKind {
    ModeChoice choice;
    TerminalSize size;
    PixelLimit graphicsLimit;
    auto Key() const {
        return std::tuple(int(choice.mode), choice.synchronisedOutput, choice.iceColours, choice.codePage437,
                          choice.alternateScreen, size.columns, size.rows, size.cellWidth, size.cellHeight,
                          graphicsLimit.width, graphicsLimit.height);
    }
    bool operator<(const PictureKind& other) const { return Key() < other.Key(); }
};

using SharedBytes = std::shared_ptr<const std::string>;

class PicturesOfKind {
public:
    PicturesOfKind(const RecordedShow& show, PictureKind kind);

    const PictureKind& Kind() const { return kind; }
    // The screen set up, and given back.
    const SharedBytes& Begin() const { return begin; }
    const SharedBytes& End() const { return end; }
    // The opening's picture `index` drawn over the one before it.
    const SharedBytes& AfterPrevious(size_t index);
    // Any picture of the show, whole.
    const SharedBytes& Whole(const std::shared_ptr<const emu::Frame>& frame);
    // What this kind's pictures hold, in bytes.
    size_t Bytes() const { return bytes; }

private:
    SharedBytes Wire(const std::string& terminal);

    const RecordedShow& show;
    PictureKind kind;
    TelnetTransport telnet{false};  // IAC doubling only
    ScreenPainter sequential;       // has painted the pictures in `afterPrevious`
    std::vector<SharedBytes> afterPrevious;
    std::map<const emu::Frame*, SharedBytes> whole;
    SharedBytes begin, end;
    size_t bytes = 0;
};

// Every kind some caller has, kept while some caller has it.
class PictureCache {
public:
    explicit PictureCache(const RecordedShow& show) : show(show) {}
    std::shared_ptr<PicturesOfKind> For(const PictureKind& kind);
    // Lets go of the kinds no caller has any more.
    void Trim();
    size_t Kinds() const { return kinds.size(); }
    size_t Bytes() const;

private:
    const RecordedShow& show;
    std::map<PictureKind, std::shared_ptr<PicturesOfKind>> kinds;
};

}  // namespace term
