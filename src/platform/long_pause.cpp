#include "platform/long_pause.h"

#include "platform/services.h"

namespace {
const uint16_t kPieceMs = 60000;
}  // namespace

void PauseLong(uint32_t milliseconds) {
    while (milliseconds > kPieceMs) {
        Pause(kPieceMs);
        milliseconds -= kPieceMs;
    }
    Pause(static_cast<uint16_t>(milliseconds));
}
