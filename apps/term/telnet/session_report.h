// A caller's session as one line of text: how a caller's process tells
// the server how the session went.
#pragma once

#include <optional>
#include <string>

#include "terminal/session.h"

namespace term {

std::string FormatReport(const SessionReport& report);
// Nothing for a line that is not a report (a process that died first).
std::optional<SessionReport> ParseReport(const std::string& line);

}  // namespace term
