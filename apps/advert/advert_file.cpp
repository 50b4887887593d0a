/*
 * Reads an advert file into memory under a fixed size limit, and writes one by way of a temporary
 * file in the same directory. Reading hands the bytes to ReadAdvert and reports its own failures
 * in the same ReadResult, as faults without a line. Writing returns a message instead, empty on
 * success, and removes the temporary file on each failure after it has been made.
 */
#include "advert_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "advert_limits.h"

namespace advert {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor when it goes.
struct Descriptor {
    // -1 means there is nothing to close; WriteAdvertFile sets it after closing by hand, so that
    // the number is not closed twice.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, std::string_view text) {
    // write may take only part of the text: of 5,000 bytes it may take 4,096, and the next round
    // sends the other 904.
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

ReadResult ReadAdvertFile(const std::string& path) {
    ReadResult result;
    auto fail = [&](std::string what) {
        result.errors.push_back({0, 0, std::move(what), ""});
        return result;
    };
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return fail("cannot open the file: " + Reason(errno));
    // One byte past the limit tells a file that is too large.
    std::vector<char> bytes(kLargestFileBytes + 1);
    size_t filled = 0;
    // read may return less than was asked for, so this goes on until the end of the file (0) or a
    // full buffer.
    while (filled < bytes.size()) {
        ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail("cannot read the file: " + Reason(errno));
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    if (filled > kLargestFileBytes) {
        struct stat status {};
        std::string size = ::fstat(file.fd, &status) == 0 && S_ISREG(status.st_mode)
                               ? std::to_string(status.st_size) + " bytes"
                               : "more than " + std::to_string(kLargestFileBytes) + " bytes";
        result.errors.push_back({0, 0, "the file is " + size + ", too large for an advert",
                                 "at most " + std::to_string(kLargestFileBytes) + " bytes"});
        return result;
    }
    return ReadAdvert(std::string_view(bytes.data(), filled));
}

std::string WriteAdvertFile(const std::string& path, std::string_view text, Overwrite overwrite) {
    // Spares the work when the file is already there; the link further down is what decides.
    if (overwrite == Overwrite::Refuse && ::access(path.c_str(), F_OK) == 0) {
        return path + " exists; --force replaces it";
    }
    // mkstemp writes the name it picks over the six Xs, so it needs a writable copy that ends in a
    // null.
    std::vector<char> temporary(path.begin(), path.end());
    const std::string suffix = ".new-XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
    Descriptor file{::mkstemp(temporary.data())};
    if (file.fd < 0) return "cannot write beside " + path + ": " + Reason(errno);
    const std::string written(temporary.data());
    auto fail = [&](const std::string& what) {
        // unlink may change errno, so the reason is kept first.
        int error = errno;
        ::unlink(written.c_str());
        return what + ": " + Reason(error);
    };
    // mkstemp makes the file its owner's alone; an advert is as readable
    // as any file the user makes.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // A umask of 022 gives 0666 & ~022 = 0644.
    if (::fchmod(file.fd, 0666 & ~mask) != 0) return fail("cannot set the mode of " + written);
    if (!WriteAll(file.fd, text) || ::fsync(file.fd) != 0) return fail("cannot write " + written);
    // Closed by hand before the move, since close can still report a failed write.
    if (::close(file.fd) != 0) {
        file.fd = -1;
        return fail("cannot write " + written);
    }
    file.fd = -1;
    if (overwrite == Overwrite::Replace) {
        if (::rename(written.c_str(), path.c_str()) != 0) return fail("cannot move the new file to " + path);
        return "";
    }
    // A link fails where a file has come to stand since the check above:
    // nothing of it is lost.
    if (::link(written.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) {
            ::unlink(written.c_str());
            return path + " exists; --force replaces it";
        }
        return fail("cannot put the new file at " + path);
    }
    ::unlink(written.c_str());
    return "";
}

}  // namespace advert
