// The video module: the formats before it (GIF, PNG frames, raw video, a
// screenshot) run without it and without the FFmpeg libraries and libwebp;
// the video formats and WebP load it from beside the program and nowhere
// else, fail clearly without it, and refuse a module of another build.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "recorder_process.h"
#include "version.h"
#include "video_module/video_module.h"

namespace {

namespace fs = std::filesystem;

// The shared objects the dynamic loader mapped in the run, as LD_DEBUG
// reports them (the libraries the program links and any it dlopens).
std::vector<std::string> LoadedObjects(const test::RecorderRun& run) {
    std::vector<std::string> objects;
    const std::string marker = "file=";
    for (size_t at = run.errors.find(marker); at != std::string::npos; at = run.errors.find(marker, at)) {
        at += marker.size();
        size_t end = run.errors.find_first_of(" \t\n[", at);
        objects.push_back(run.errors.substr(at, end - at));
    }
    return objects;
}

bool Loaded(const std::vector<std::string>& objects, const std::string& name) {
    for (const std::string& object : objects) {
        if (object.find(name) != std::string::npos) return true;
    }
    return false;
}

TEST(VideoModule, OnlyTheVideoAndWebPFormatsLoadItAndTheirLibraries) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;  // the output last, in the scratch directory
        bool loadsModule;
    };
    const Case cases[] = {
        {"a GIF", {"show.gif"}, false},
        {"PNG frames", {"--key-at", "1500", "frames/"}, false},
        {"raw video", {"--format", "rgb", "--key-at", "1500", "show.rgb"}, false},
        {"a screenshot", {"--at", "1500", "shot.png"}, false},
        {"an MP4", {"--key-at", "1500", "show.mp4"}, true},
        {"a WebP", {"--key-at", "1500", "show.webp"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDirectory scratch;
        std::vector<std::string> arguments = {"--quiet"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.back() = scratch.Path(arguments.back());
        test::RecorderLimits limits;
        limits.environment = {{"LD_DEBUG", "files"}};
        test::RecorderRun run = test::RunRecorder(arguments, limits);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        std::vector<std::string> objects = LoadedObjects(run);
        ASSERT_TRUE(Loaded(objects, "libc.so")) << "no loader report:\n" << run.errors;
        EXPECT_EQ(Loaded(objects, record::kVideoModuleFile), c.loadsModule);
        EXPECT_EQ(Loaded(objects, "libavcodec"), c.loadsModule);
        EXPECT_EQ(Loaded(objects, "libwebp"), c.loadsModule);
        EXPECT_TRUE(test::Exists(arguments.back()));
    }
}

// The module's place relative to the recorder's directory, the same in
// the build as where it installs (lib/zinthos, or lib/<triplet>/zinthos).
std::string ModuleBesideTheRecorder(const std::string& recorderDirectory) {
    fs::path relative = fs::path(ZINTHOS_VIDEO_MODULE_PATH)
                            .parent_path()
                            .lexically_relative(fs::path(ZINTHOS_RECORD_PATH).parent_path());
    return (fs::path(recorderDirectory) / relative / record::kVideoModuleFile).lexically_normal();
}

// A copy of the recorder in DIR/bin, which looks for its module where an
// installed one does: in DIR/lib/zinthos, or DIR/lib/<triplet>/zinthos.
struct LoneRecorder {
    LoneRecorder() {
        fs::create_directories(scratch.Path("bin"));
        fs::copy_file(ZINTHOS_RECORD_PATH, program);
        fs::create_directories(scratch.Path("work"));
    }
    test::ScratchDirectory scratch;
    std::string program = scratch.Path("bin/zinthos-record");
    std::string modulePath = ModuleBesideTheRecorder(scratch.Path("bin"));
};

TEST(VideoModule, MissingItIsOneClearErrorNamingTheFormatAndThePath) {
    LoneRecorder lone;
    // The module is where the build put it, in the working directory and
    // on the library path: none of these is the place the program looks.
    for (const std::string& beside : {lone.scratch.Path("work"), lone.scratch.Path("work/lib/zinthos")}) {
        fs::create_directories(beside);
        fs::copy_file(ZINTHOS_VIDEO_MODULE_PATH, beside + "/" + record::kVideoModuleFile);
    }
    test::RecorderLimits limits;
    limits.program = lone.program;
    limits.workingDirectory = lone.scratch.Path("work");
    limits.environment = {{"LD_LIBRARY_PATH", lone.scratch.Path("work")}};
    // A build for a distribution that packs the module on its own names
    // that package as well.
    const std::string package = ZINTHOS_VIDEO_MODULE_PACKAGE;
    const std::string whereFrom = package.empty() ? "" : "; it comes with the package " + package;
    const std::pair<const char*, const char*> formats[] = {
        {"show.mp4", "MP4"}, {"show.mkv", "Matroska"}, {"show.webm", "WebM"}, {"show.webp", "WebP"}};
    for (const auto& [name, format] : formats) {
        SCOPED_TRACE(name);
        test::RecorderRun run = test::RunRecorder({"--quiet", lone.scratch.Path(name)}, limits);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errors, std::string("zinthos-record: ") + format +
                                  " needs zinthos-record's video module, not found at " + lone.modulePath +
                                  whereFrom + "\n");
        EXPECT_FALSE(test::Exists(lone.scratch.Path(name)));
    }
    EXPECT_EQ(lone.scratch.Listing(), (std::vector<std::string>{"bin", "work"}));

    // The formats without it are unaffected.
    test::RecorderRun gif = test::RunRecorder({"--quiet", lone.scratch.Path("show.gif")}, limits);
    EXPECT_EQ(gif.exitStatus, 0) << gif.errors;
    EXPECT_TRUE(test::Exists(lone.scratch.Path("show.gif")));
}

TEST(VideoModule, FoundBesideTheProgramItWritesAndAFileThatIsNoModuleIsAnError) {
    LoneRecorder lone;
    fs::create_directories(fs::path(lone.modulePath).parent_path());
    test::RecorderLimits limits;
    limits.program = lone.program;

    test::WriteFile(lone.modulePath, "not a shared object\n");
    test::RecorderRun broken = test::RunRecorder({"--quiet", lone.scratch.Path("show.webp")}, limits);
    EXPECT_EQ(broken.exitStatus, 1);
    const std::string said = "WebP needs zinthos-record's video module, which did not load from " + lone.modulePath;
    EXPECT_NE(broken.errors.find(said + ": "), std::string::npos) << broken.errors;
    EXPECT_FALSE(test::Exists(lone.scratch.Path("show.webp")));

    fs::copy_file(ZINTHOS_VIDEO_MODULE_PATH, lone.modulePath, fs::copy_options::overwrite_existing);
    test::RecorderRun run =
        test::RunRecorder({"--quiet", "--key-at", "1500", lone.scratch.Path("show.webp")}, limits);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(test::Exists(lone.scratch.Path("show.webp")));
}

TEST(VideoModule, RefusesAProgramOfAnotherBuild) {
    void* module = dlopen(ZINTHOS_VIDEO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto* open = reinterpret_cast<ZinthosOpenVideo*>(dlsym(module, record::kVideoModuleEntry));
    ASSERT_NE(open, nullptr);
    record::RecordOptions options;
    options.format = record::OutputFormat::WebP;
    const std::pair<int, std::string> mismatches[] = {
        {record::kVideoModuleInterface + 1, record::kZinthosVersion},
        {record::kVideoModuleInterface, std::string(record::kZinthosVersion) + ".1"},
    };
    for (const auto& [interface, version] : mismatches) {
        std::string error;
        EXPECT_EQ(open(interface, version.c_str(), &options, nullptr, &error), nullptr);
        EXPECT_NE(error.find(std::string("the video module is from zinthos-record ") + record::kZinthosVersion),
                  std::string::npos)
            << error;
    }
    dlclose(module);
}

}  // namespace
