// The exit prompt's reveal: one step for each character that is not a
// space, the step's text that character after as many spaces as come
// before it in the prompt, so that drawn at the prompt's place it lands
// in its own cell. The spaces of the prompt have no step of their own.
#pragma once

#include <string>
#include <vector>

#include "advert.h"

namespace advert {

std::vector<std::string> PromptSteps(const Prompt& prompt);

}  // namespace advert
