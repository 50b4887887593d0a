/*
 * Translates between the bytes on a telnet line and the terminal's own bytes. Start, Receive and
 * Send each lock the mutex, point lineOut (and, for Receive, terminalOut) at the caller's strings
 * and call libtelnet, which calls back into Event before it returns. Event appends to those
 * strings or notes what the peer reported, and the remaining methods read those notes under the
 * same lock.
 */
#include "telnet/telnet_transport.h"

#include <cstring>

namespace term {

namespace {

// The options and what each side does: the server will echo and suppress
// go-ahead and be binary; the caller may suppress go-ahead, be binary and
// report its window size and terminal type.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT}, {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO}, {TELNET_TELOPT_NAWS, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_TTYPE, TELNET_WONT, TELNET_DO},  {-1, 0, 0},
};

// Terminal type names are short; anything longer is cut.
constexpr size_t kLongestTerminalType = 40;
// Columns, then rows, two bytes each.
constexpr size_t kNawsBytes = 4;

}  // namespace

TelnetTransport::TelnetTransport(bool negotiate) : negotiate(negotiate) {
    telnet = telnet_init(kOptions, &TelnetTransport::OnEvent, 0, this);
    // No questions are asked in this mode, so there are no answers for Settled to wait for.
    if (!negotiate) sizeSettled = typeSettled = true;
}

TelnetTransport::~TelnetTransport() {
    if (telnet) telnet_free(telnet);
}

// The C callback libtelnet calls, with the object passed to telnet_init as `self`. It runs inside
// the locked methods, so neither it nor Event may take the mutex: locking it twice on one thread
// would deadlock.
void TelnetTransport::OnEvent(telnet_t*, telnet_event_t* event, void* self) {
    static_cast<TelnetTransport*>(self)->Event(*event);
}

void TelnetTransport::Event(const telnet_event_t& event) {
    switch (event.type) {
    case TELNET_EV_DATA:
        if (terminalOut) terminalOut->append(event.data.buffer, event.data.size);
        break;
    case TELNET_EV_SEND:
        // Whatever must go out on the line comes this way: Send's escaped bytes, and also
        // libtelnet's answers to options while Receive is reading.
        if (lineOut) lineOut->append(event.data.buffer, event.data.size);
        break;
    case TELNET_EV_WILL:
        // Agreeing to TTYPE does not yet give the name: it has to be asked for, and arrives later
        // as TELNET_EV_TTYPE.
        if (event.neg.telopt == TELNET_TELOPT_TTYPE) telnet_ttype_send(telnet);
        break;
    case TELNET_EV_WONT:
        // A refusal is an answer too: it settles the question without a value.
        if (event.neg.telopt == TELNET_TELOPT_TTYPE) typeSettled = true;
        if (event.neg.telopt == TELNET_TELOPT_NAWS) sizeSettled = true;
        break;
    case TELNET_EV_SUBNEGOTIATION:
        if (event.sub.telopt == TELNET_TELOPT_NAWS) {
            // Settled even if the size proves unusable, since the peer has answered.
            sizeSettled = true;
            if (event.sub.size == kNawsBytes) {
                const auto* b = reinterpret_cast<const unsigned char*>(event.sub.buffer);
                TerminalSize size;
                // High byte first: 0, 80, 0, 24 gives 80 columns by 24 rows, and 1, 0 would give
                // 256. The bytes are read as unsigned so that values from 128 up do not turn
                // negative.
                size.columns = b[0] << 8 | b[1];
                size.rows = b[2] << 8 | b[3];
                // 0 means "not known" in NAWS.
                if (size.columns > 0 && size.rows > 0) resize = size;
            }
        }
        break;
    case TELNET_EV_TTYPE:
        if (event.ttype.cmd == TELNET_TTYPE_IS && event.ttype.name) {
            terminalType.assign(event.ttype.name, strnlen(event.ttype.name, kLongestTerminalType));
            typeSettled = true;
        }
        break;
    case TELNET_EV_IAC:
        // An interrupt stays set for good, whereas a Break is cleared when TakeBreak reads it.
        if (event.iac.cmd == TELNET_IP || event.iac.cmd == TELNET_ABORT) interrupted = true;
        if (event.iac.cmd == TELNET_BREAK) breakSent = true;
        break;
    default:
        // Warnings and errors (a broken subnegotiation, an unknown
        // command) drop what they were about; the session goes on.
        break;
    }
}

void TelnetTransport::Start(std::string& line) {
    std::lock_guard lock(mutex);
    if (!negotiate) return;
    lineOut = &line;
    telnet_negotiate(telnet, TELNET_WILL, TELNET_TELOPT_ECHO);
    telnet_negotiate(telnet, TELNET_WILL, TELNET_TELOPT_SGA);
    telnet_negotiate(telnet, TELNET_DO, TELNET_TELOPT_SGA);
    telnet_negotiate(telnet, TELNET_WILL, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet, TELNET_DO, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet, TELNET_DO, TELNET_TELOPT_NAWS);
    telnet_negotiate(telnet, TELNET_DO, TELNET_TELOPT_TTYPE);
    lineOut = nullptr;
}

// `line` can gain bytes here although this is the reading side; they are replies the peer is
// waiting for and must be sent. A command split between two calls is resumed, as libtelnet keeps
// its state.
void TelnetTransport::Receive(const char* data, size_t size, std::string& terminal, std::string& line) {
    std::lock_guard lock(mutex);
    terminalOut = &terminal;
    lineOut = &line;
    telnet_recv(telnet, data, size);
    terminalOut = nullptr;
    lineOut = nullptr;
}

void TelnetTransport::Send(const std::string& terminal, std::string& line) {
    std::lock_guard lock(mutex);
    lineOut = &line;
    // Doubles each 255 byte, which the peer would otherwise read as the start of a command.
    telnet_send(telnet, terminal.data(), terminal.size());
    lineOut = nullptr;
}

std::optional<TerminalSize> TelnetTransport::TakeResize() {
    std::lock_guard lock(mutex);
    // Sizes that came since the last call overwrite each other, so only the newest is returned.
    std::optional<TerminalSize> taken = resize;
    resize.reset();
    return taken;
}

std::string TelnetTransport::TerminalType() {
    std::lock_guard lock(mutex);
    return terminalType;
}

bool TelnetTransport::Settled() {
    std::lock_guard lock(mutex);
    return sizeSettled && typeSettled;
}

bool TelnetTransport::TakeBreak() {
    std::lock_guard lock(mutex);
    // Several Breaks between two calls count as one.
    bool taken = breakSent;
    breakSent = false;
    return taken;
}

bool TelnetTransport::Interrupted() {
    std::lock_guard lock(mutex);
    return interrupted;
}

}  // namespace term
