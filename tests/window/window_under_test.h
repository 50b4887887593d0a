// The window program as its tests run it: where it is, the title its
// window has, and how long it may take to show and to end.
#pragma once

#include <chrono>
#include <string>

namespace window_test {

const std::string kProgram = ZINTHOS_PROGRAM;
const std::string kTitle = "ZINTHOS BBS";

constexpr std::chrono::seconds kWindowTimeout{10};
constexpr std::chrono::seconds kPromptExit{3};  // "at once", with room for a loaded machine

}  // namespace window_test
