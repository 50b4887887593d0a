// Whatever is at the output's name: a new name or a regular file is
// replaced whole; a symbolic link leads to the file that is replaced and
// stays a link; a named pipe, a device or a terminal is written in place,
// as a reader of it expects, and stays what it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "recorder_process.h"

namespace {

// Enough of the bytes to tell two outputs apart: their count and their
// 64-bit FNV-1a hash (a raw stream is some 160 MB; held whole, a dozen
// of them would not fit a small machine).
struct Digest {
    uint64_t size = 0;
    uint64_t hash = 14695981039346656037u;
    void Add(const uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211u;
        size += count;
    }
    bool operator==(const Digest& other) const { return size == other.size && hash == other.hash; }
};

std::ostream& operator<<(std::ostream& out, const Digest& digest) {
    return out << digest.size << " bytes, hash " << std::hex << digest.hash << std::dec;
}

Digest DigestOfDescriptor(int fd, size_t stopAfter = SIZE_MAX) {
    Digest digest;
    std::vector<uint8_t> buffer(1 << 20);
    while (digest.size < stopAfter) {
        ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        digest.Add(buffer.data(), size_t(got));
    }
    return digest;
}

Digest DigestOfFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    Digest digest = DigestOfDescriptor(fd);
    close(fd);
    return digest;
}

// Reads a named pipe to its end (or until `stopAfter` bytes, then leaves
// as a reader that gives up), on a thread of its own, as another program
// reading the recording would.
class FifoReader {
public:
    explicit FifoReader(const std::string& fifo, size_t stopAfter = SIZE_MAX)
        // Held until the reader is in: through it the pipe can be found
        // even when something has replaced it at its name.
        : held(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), reader([this, fifo, stopAfter] {
              int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
              LetGo();
              if (fd < 0) return;
              digest = DigestOfDescriptor(fd, stopAfter);
              close(fd);
          }) {}
    ~FifoReader() { Finish(); }

    // What it read. A reader still waiting for a writer (the recorder
    // failed before it opened the pipe, or put a file in its place) is
    // released by a writer that writes nothing.
    Digest Finish() {
        if (!reader.joinable()) return digest;
        {
            std::lock_guard<std::mutex> lock(heldMutex);
            if (held >= 0) {
                int fd = open(("/proc/self/fd/" + std::to_string(held)).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) close(fd);
            }
        }
        reader.join();
        LetGo();
        return digest;
    }

private:
    // A reader of its own would keep the pipe open for the recorder after
    // the real reader has left.
    void LetGo() {
        std::lock_guard<std::mutex> lock(heldMutex);
        if (held >= 0) close(held);
        held = -1;
    }

    int held;
    std::mutex heldMutex;
    Digest digest;
    std::thread reader;
};

struct Format {
    const char* name;
    std::vector<std::string> arguments;  // {out} stands for the target
    const char* signature;               // how the output begins
};

// The short show: the key is there before the greetings page asks.
const Format kFormats[] = {
    {"Gif", {"--key-at", "0", "--format", "gif", "{out}"}, "GIF89a"},
    {"Screenshot", {"--at", "5000", "--format", "png", "{out}"}, "\x89PNG"},
    {"Raw", {"--key-at", "0", "--format", "rgb", "{out}"}, nullptr},
    {"Timeline", {"--key-at", "0", "--timeline", "{out}", "-"}, "time_ms,"},
};

std::vector<std::string> ArgumentsFor(const Format& format, const std::string& target) {
    std::vector<std::string> filled = {"--quiet"};
    for (std::string argument : format.arguments) filled.push_back(argument == "{out}" ? target : argument);
    return filled;
}

// What the format's output holds, recorded once into a new file: the
// recorder's own output tests check such files against the emulated PC.
const Digest& Expected(const Format& format) {
    static std::map<std::string, Digest> recorded;
    auto found = recorded.find(format.name);
    if (found != recorded.end()) return found->second;
    test::ScratchDirectory directory;
    const std::string path = directory.Path("expected");
    test::RecorderRun run = test::RunRecorder(ArgumentsFor(format, path));
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    if (format.signature) {
        std::string start = test::ReadFile(path).substr(0, std::strlen(format.signature));
        EXPECT_EQ(start, format.signature);
    }
    Digest digest = DigestOfFile(path);
    EXPECT_GT(digest.size, 0u);
    return recorded[format.name] = digest;
}

struct FileIdentity {
    mode_t type = 0;
    dev_t device = 0;  // a device node's numbers
    bool operator==(const FileIdentity& other) const { return type == other.type && device == other.device; }
};

FileIdentity IdentityOf(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return {};
    return {mode_t(status.st_mode & S_IFMT), S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? status.st_rdev : 0};
}

std::string LinkTarget(const std::string& path) {
    char target[4096];
    ssize_t length = readlink(path.c_str(), target, sizeof target);
    return length < 0 ? "" : std::string(target, size_t(length));
}

// A device node with the numbers of `device`, at `path`; "" when it
// cannot be made.
std::string CopyOfDeviceNode(const char* device, const std::string& path) {
    struct stat original;
    if (stat(device, &original) != 0 || mknod(path.c_str(), S_IFCHR | 0666, original.st_rdev) != 0) return "";
    return path;
}

// One place to write to, made in the test's directory before the run.
struct Target {
    const char* name;
    // Makes the target; returns the name to give the recorder, or "" with
    // `skip` set to why the case cannot run here.
    std::function<std::string(const test::ScratchDirectory&, std::string& skip)> make;
    bool readByAFifoReader;  // the fifo at `fifo` has a reader during the run
    const char* fifo;
    const char* resultFile;  // the regular file that must hold the output afterwards
    const char* error;       // the failure it must report after the name, or nullptr
};

const Target kTargets[] = {
    {"NewFile", [](const test::ScratchDirectory& d, std::string&) { return d.Path("out"); }, false, nullptr, "out",
     nullptr},
    {"ExistingFile",
     [](const test::ScratchDirectory& d, std::string&) {
         test::WriteFile(d.Path("out"), "the old file");
         return d.Path("out");
     },
     false, nullptr, "out", nullptr},
    {"SymlinkToAFile",
     [](const test::ScratchDirectory& d, std::string&) {
         test::WriteFile(d.Path("real"), "the old file");
         symlink("real", d.Path("link").c_str());
         return d.Path("link");
     },
     false, nullptr, "real", nullptr},
    {"SymlinkToANewName",
     [](const test::ScratchDirectory& d, std::string&) {
         symlink("real", d.Path("link").c_str());
         return d.Path("link");
     },
     false, nullptr, "real", nullptr},
    {"FifoWithAReader",
     [](const test::ScratchDirectory& d, std::string&) {
         mkfifo(d.Path("fifo").c_str(), 0666);
         return d.Path("fifo");
     },
     true, "fifo", nullptr, nullptr},
    {"SymlinkToAFifo",
     [](const test::ScratchDirectory& d, std::string&) {
         mkfifo(d.Path("fifo").c_str(), 0666);
         symlink("fifo", d.Path("link").c_str());
         return d.Path("link");
     },
     true, "fifo", nullptr, nullptr},
    {"DevFull",
     [](const test::ScratchDirectory& d, std::string&) {
         // As root, a copy of the node: a recorder that replaced what it
         // writes to must not take the machine's /dev/full with it.
         return geteuid() == 0 ? CopyOfDeviceNode("/dev/full", d.Path("full")) : std::string("/dev/full");
     },
     false, nullptr, nullptr, ": No space left on device"},
    {"Socket",
     [](const test::ScratchDirectory& d, std::string& skip) {
         // A socket cannot be opened as a file: the error, and it stays.
         std::string path = d.Path("socket");
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
         int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
             skip = std::string("a socket: ") + std::strerror(errno);
         }
         if (fd >= 0) close(fd);
         return path;
     },
     false, nullptr, nullptr, ": No such device or address"},
    {"DeviceNode",
     [](const test::ScratchDirectory& d, std::string& skip) {
         if (geteuid() != 0) {
             skip = "making a device node needs root";
             return std::string();
         }
         std::string node = CopyOfDeviceNode("/dev/null", d.Path("node"));
         if (node.empty()) skip = std::string("mknod: ") + std::strerror(errno);
         return node;
     },
     false, nullptr, nullptr, nullptr},
};

struct TargetCase {
    const Target* target;
    const Format* format;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.target->name << " " << c.format->name; }

class OutputTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(OutputTarget, IsReplacedWholeOrWrittenInPlace) {
    const Target& target = *GetParam().target;
    const Format& format = *GetParam().format;
    const Digest& expected = Expected(format);

    test::ScratchDirectory directory;
    std::string skip;
    const std::string output = target.make(directory, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    const std::vector<std::string> before = directory.Listing();
    const FileIdentity identity = IdentityOf(output);
    const std::string link = LinkTarget(output);

    std::optional<FifoReader> reader;
    if (target.readByAFifoReader) reader.emplace(directory.Path(target.fifo));
    test::RecorderRun run = test::RunRecorder(ArgumentsFor(format, output));
    const Digest read = reader ? reader->Finish() : Digest{};

    if (target.error) {
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errors, "zinthos-record: " + output + target.error + "\n");
    } else {
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
    }
    if (target.resultFile) {
        EXPECT_EQ(IdentityOf(directory.Path(target.resultFile)).type, S_IFREG);
        EXPECT_EQ(DigestOfFile(directory.Path(target.resultFile)), expected);
    }
    if (reader) {
        EXPECT_EQ(read, expected) << "what the pipe's reader got";
    }
    // A link stays the same link and anything else stays what it was; no
    // temporary is left beside it.
    if (!link.empty()) {
        EXPECT_EQ(LinkTarget(output), link);
    }
    if (identity.type != S_IFREG && identity.type != 0) {
        EXPECT_TRUE(IdentityOf(output) == identity) << "it was replaced";
    }
    std::vector<std::string> after = directory.Listing();
    // A new file is the one name that may appear.
    auto added = std::find(after.begin(), after.end(), target.resultFile ? target.resultFile : "");
    if (added != after.end() && std::find(before.begin(), before.end(), *added) == before.end()) after.erase(added);
    EXPECT_EQ(after, before);
}

std::vector<TargetCase> AllTargetCases() {
    std::vector<TargetCase> cases;
    for (const Target& target : kTargets) {
        for (const Format& format : kFormats) cases.push_back({&target, &format});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputTarget, testing::ValuesIn(AllTargetCases()), [](const auto& info) {
    return std::string(info.param.target->name) + info.param.format->name;
});

// A reader that leaves early (a video encoder that fails): the recorder
// reports the closed pipe and the pipe stays a pipe. The outputs bigger
// than a pipe's buffer show it for certain.
TEST(OutputTarget, AFifoWhoseReaderLeavesIsABrokenPipe) {
    for (const Format& format : kFormats) {
        if (std::string(format.name) != "Gif" && std::string(format.name) != "Raw") continue;
        test::ScratchDirectory directory;
        const std::string fifo = directory.Path("fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
        FifoReader reader(fifo, 1000);
        test::RecorderRun run = test::RunRecorder(ArgumentsFor(format, fifo));
        reader.Finish();
        EXPECT_EQ(run.exitStatus, 1) << format.name;
        EXPECT_EQ(run.errors, "zinthos-record: " + fifo + ": Broken pipe\n") << format.name;
        EXPECT_EQ(IdentityOf(fifo).type, S_IFIFO) << format.name;
    }
}

}  // namespace
