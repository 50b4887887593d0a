// zinthos-advert: a board's own advert file. `check FILE` reads it as the
// show would and lists every fault with its place; `new FILE` writes the
// show as it comes, commented, as a file to start from; `com FILE -o OUT`
// writes the board's own DOS program, the installed ZINTHOS.COM (or the
// one --program names) with the advert in place of its own. Exit status:
// 0 done, 1 failed (nothing written), 2 a usage error, a faulty advert or
// a program that cannot take it.
#include <CLI/CLI.hpp>
#include <iostream>

#include "advert_file.h"
#include "com_program.h"
#include "default_advert.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr const char* kDescription =
    "Checks and starts advert files: a board's own texts, places, times and colours\n"
    "for the ZINTHOS BBS show, as TOML.";

int Check(const std::string& path) {
    advert::ReadResult read = advert::ReadAdvertFile(path);
    for (const advert::Error& error : read.errors) std::cerr << advert::FormatError(path, error) << '\n';
    return read.advert ? 0 : kUsageError;
}

int New(const std::string& path, bool force) {
    std::string fault = advert::WriteAdvertFile(path, advert::DefaultAdvertText(),
                                                force ? advert::Overwrite::Replace : advert::Overwrite::Refuse);
    if (fault.empty()) return 0;
    std::cerr << "zinthos-advert: " << fault << '\n';
    return kFailed;
}

int Com(const std::string& advertPath, const std::string& programPath, const std::string& outPath, bool force) {
    advert::ReadResult read = advert::ReadAdvertFile(advertPath);
    for (const advert::Error& error : read.errors) std::cerr << advert::FormatError(advertPath, error) << '\n';
    if (!read.advert) return kUsageError;
    advert::ComResult installed = advert::ReadComFile(programPath);
    if (!installed.fault.empty()) {
        std::cerr << "zinthos-advert: " << installed.fault << '\n';
        return kFailed;
    }
    advert::ComResult made = advert::WithAdvert(installed.program, *read.advert);
    if (!made.fault.empty()) {
        std::cerr << "zinthos-advert: " << programPath << ": " << made.fault << '\n';
        return kUsageError;
    }
    std::string fault = advert::WriteAdvertFile(
        outPath, std::string_view(reinterpret_cast<const char*>(made.program.data()), made.program.size()),
        force ? advert::Overwrite::Replace : advert::Overwrite::Refuse);
    if (fault.empty()) return 0;
    std::cerr << "zinthos-advert: " << fault << '\n';
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{kDescription, "zinthos-advert"};
    app.set_version_flag("--version", std::string("zinthos-advert ") + ZINTHOS_VERSION);
    app.require_subcommand(1);

    std::string checkPath;
    CLI::App* check = app.add_subcommand("check", "Read FILE as the show would; list its faults as FILE:LINE:COL");
    check->add_option("FILE", checkPath, "The advert file")->required();

    std::string newPath;
    bool force = false;
    CLI::App* make = app.add_subcommand("new", "Write the show as it comes to FILE, commented, to start from");
    make->add_option("FILE", newPath, "Where to write it")->required();
    make->add_flag("--force", force, "Replace FILE if it exists")->disable_flag_override();

    std::string comAdvert, comOut, comProgram = ZINTHOS_INSTALLED_COM;
    bool comForce = false;
    CLI::App* com = app.add_subcommand("com", "Write the board's own DOS program: ZINTHOS.COM with FILE's advert");
    com->add_option("FILE", comAdvert, "The advert file")->required();
    com->add_option("-o,--output", comOut, "Where to write the program (e.g. MYBOARD.COM)")->required();
    com->add_option("--program", comProgram, "The ZINTHOS.COM to start from")->capture_default_str();
    com->add_flag("--force", comForce, "Replace the output if it exists")->disable_flag_override();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error, std::cout, std::cerr) == 0 ? 0 : kUsageError;
    }
    if (check->parsed()) return Check(checkPath);
    if (com->parsed()) return Com(comAdvert, comProgram, comOut, comForce);
    return New(newPath, force);
}
