// zinthos-advert: a board's own advert file. `check FILE` reads it as the
// show would and lists every fault with its place; `new FILE` writes the
// show as it comes, commented, as a file to start from. Exit status: 0
// done, 1 failed (nothing written), 2 a usage error or a faulty advert.
#include <CLI/CLI.hpp>
#include <iostream>

#include "advert_file.h"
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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error, std::cout, std::cerr) == 0 ? 0 : kUsageError;
    }
    if (check->parsed()) return Check(checkPath);
    return New(newPath, force);
}
