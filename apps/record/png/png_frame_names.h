// The names of PNG frames: a directory gets frame-00000.png and up; a name
// with one number field (%d, %05d, ...) gets that field filled in. The
// field is filled here, never by printf, so no other % in a name can do
// harm; %% stands for a %.
#pragma once

#include <cstdint>
#include <string>

namespace record {

struct FrameNames {
    std::string directory;  // where the frames go
    std::string pattern;    // the file name, with its number field
    std::string csvName;    // the frames' times, in the same directory
};

// True when `name`'s file part holds exactly one number field.
bool HasFrameNumberField(const std::string& name);

// The frames' names for OUTPUT: a directory, or a name with a number
// field. Throws std::runtime_error on a name with a bad field.
FrameNames FrameNamesFor(const std::string& output, bool outputIsDirectory);

// `pattern` with its field replaced by `number`.
std::string FrameFileName(const std::string& pattern, uint64_t number);

}  // namespace record
