#include "video_module/video_module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "output/output_target.h"
#include "version.h"
#include "video_module/video_module.h"

namespace record {

namespace {

const char* FormatName(OutputFormat format) {
    switch (format) {
    case OutputFormat::Mp4: return "MP4";
    case OutputFormat::Matroska: return "Matroska";
    case OutputFormat::WebM: return "WebM";
    case OutputFormat::WebP: return "WebP";
    default: return "this format";
    }
}

std::string RunningExecutable() {
    std::vector<char> path(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            throw std::runtime_error(std::string("cannot find the running program (/proc/self/exe): ") +
                                     std::strerror(errno));
        }
        if (static_cast<size_t>(length) < path.size()) return std::string(path.data(), length);
        path.resize(path.size() * 2);
    }
}

// The loaded module's entry point. The module stays loaded for the rest
// of the run: the writer it made runs its code.
ZinthosOpenVideo* LoadEntry(const std::string& path, const char* format) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        // A distribution ships the module in a package of its own, which
        // the user may have left out: say which one brings it.
        std::string package = ZINTHOS_VIDEO_MODULE_PACKAGE;
        throw std::runtime_error(std::string(format) + " needs zinthos-record's video module, not found at " + path +
                                 (package.empty() ? "" : "; it comes with the package " + package));
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        throw std::runtime_error(std::string(format) +
                                 " needs zinthos-record's video module, which did not load from " + path + ": " +
                                 dlerror());
    }
    auto* entry = reinterpret_cast<ZinthosOpenVideo*>(dlsym(module, kVideoModuleEntry));
    if (!entry) {
        throw std::runtime_error(std::string(format) + " needs zinthos-record's video module, and " + path +
                                 " is not one (no " + kVideoModuleEntry + ")");
    }
    return entry;
}

}  // namespace

std::string VideoModulePath() {
    // The executable's own path has no symbolic links left in it, so
    // "bin/../lib" may be folded as written.
    std::filesystem::path program = RunningExecutable();
    return (program.parent_path() / ZINTHOS_VIDEO_MODULE_DIR / kVideoModuleFile).lexically_normal();
}

std::unique_ptr<FrameRecorder> OpenVideoRecorder(const RecordOptions& options) {
    ZinthosOpenVideo* open = LoadEntry(VideoModulePath(), FormatName(options.format));
    std::unique_ptr<OutputFile> file = OpenOutputFile(options.output);
    std::string error;
    std::unique_ptr<FrameRecorder> writer(
        open(kVideoModuleInterface, kZinthosVersion, &options, file.release(), &error));
    if (!writer) throw std::runtime_error(error);
    return writer;
}

}  // namespace record
