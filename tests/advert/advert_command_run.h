// zinthos-advert run as a user runs it, for the command's own tests.
#pragma once

#include <string>
#include <vector>

#include "program_run.h"

namespace test {

// zinthos-advert with `arguments`, in `workDir`; its outputs are caught
// elsewhere, so that the folder holds only what the command left.
ProgramRun RunAdvertCommand(std::vector<std::string> arguments, const Scratch& workDir);

}  // namespace test
