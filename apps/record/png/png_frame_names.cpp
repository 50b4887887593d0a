#include "png/png_frame_names.h"

#include <optional>
#include <stdexcept>

namespace record {

namespace {

constexpr const char* kDirectoryPattern = "frame-%05d.png";
constexpr const char* kDirectoryCsv = "frames.csv";
constexpr size_t kWidestField = 9;

struct NumberField {
    size_t start;   // the %
    size_t length;  // up to and with the d
    size_t width;   // digits at least, 0-padded
};

// The one number field of `name`; none when there is none or more than one,
// or a % that is neither a field nor %%.
std::optional<NumberField> FindNumberField(const std::string& name) {
    std::optional<NumberField> field;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') continue;
        if (i + 1 < name.size() && name[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool padded = j < name.size() && name[j] == '0';
        if (padded) ++j;
        size_t digitsStart = j;
        while (j < name.size() && name[j] >= '0' && name[j] <= '9') ++j;
        size_t digits = j - digitsStart;
        if (j >= name.size() || name[j] != 'd' || digits > 1 || field) return std::nullopt;
        size_t width = digits == 0 ? 0 : size_t(name[digitsStart] - '0');
        if (width > kWidestField || (padded && digits == 0)) return std::nullopt;
        field = NumberField{i, j + 1 - i, width};
        i = j;
    }
    return field;
}

std::string Unescape(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return plain;
}

}  // namespace

bool HasFrameNumberField(const std::string& name) {
    size_t slash = name.find_last_of('/');
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return FindNumberField(file).has_value();
}

FrameNames FrameNamesFor(const std::string& output, bool outputIsDirectory) {
    FrameNames names;
    if (outputIsDirectory) {
        names.directory = output;
        while (names.directory.size() > 1 && names.directory.back() == '/') names.directory.pop_back();
        names.pattern = kDirectoryPattern;
        names.csvName = kDirectoryCsv;
        return names;
    }
    size_t slash = output.find_last_of('/');
    names.directory = slash == std::string::npos ? "." : slash == 0 ? "/" : output.substr(0, slash);
    names.pattern = slash == std::string::npos ? output : output.substr(slash + 1);
    std::optional<NumberField> field = FindNumberField(names.pattern);
    if (!field) throw std::runtime_error(output + ": a frame name needs one number field such as %05d");
    // name-%05d.png: name.csv; a name that is nothing but the field: frames.csv.
    std::string stem = Unescape(names.pattern.substr(0, field->start));
    while (!stem.empty() && (stem.back() == '-' || stem.back() == '_' || stem.back() == '.')) stem.pop_back();
    names.csvName = stem.empty() ? kDirectoryCsv : stem + ".csv";
    return names;
}

std::string FrameFileName(const std::string& pattern, uint64_t number) {
    std::optional<NumberField> field = FindNumberField(pattern);
    if (!field) throw std::runtime_error(pattern + ": no number field");
    std::string digits = std::to_string(number);
    if (digits.size() < field->width) digits.insert(0, field->width - digits.size(), '0');
    return Unescape(pattern.substr(0, field->start)) + digits +
           Unescape(pattern.substr(field->start + field->length));
}

}  // namespace record
