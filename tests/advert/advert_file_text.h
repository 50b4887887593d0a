// The default advert file as it stands in the source tree.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace test {

inline std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string DefaultAdvertFile() { return FileText(ZINTHOS_DEFAULT_ADVERT); }

}  // namespace test
