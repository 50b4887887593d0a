#include "advert_command_run.h"

namespace test {

ProgramRun RunAdvertCommand(std::vector<std::string> arguments, const Scratch& workDir) {
    arguments.insert(arguments.begin(), ZINTHOS_ADVERT_PROGRAM);
    Scratch capture("advert-command-output");
    return RunProgram(std::move(arguments), workDir, capture);
}

}  // namespace test
