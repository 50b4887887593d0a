// Machine time in the tests: nanoseconds, written as milliseconds.
#pragma once

#include <cstdint>

namespace test {

constexpr uint64_t kMs = 1'000'000;

}  // namespace test
