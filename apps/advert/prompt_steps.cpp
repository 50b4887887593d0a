/*
 * Keeps the order of the text: a prompt of "A B" gives "A", then "B" after two spaces.
 */
#include "prompt_steps.h"

namespace advert {

std::vector<std::string> PromptSteps(const Prompt& prompt) {
    std::vector<std::string> steps;
    for (size_t p = 0; p < prompt.text.size(); ++p) {
        if (prompt.text[p] == ' ') continue;
        steps.push_back(std::string(p, ' ') + prompt.text[p]);
    }
    return steps;
}

}  // namespace advert
