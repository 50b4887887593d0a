// The version the build stamps in, from the CMake project.
#pragma once

namespace record {
constexpr const char* kZinthosVersion = ZINTHOS_VERSION;
}
