// A machine set up to play an advert file, for the tests: the file read
// as a program reads its --advert FILE; a fault in it fails the test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "advert_option.h"
#include "platform/emu/machine_config.h"

namespace test {

inline emu::MachineConfig MachinePlaying(const std::string& path) {
    std::ostringstream faults;
    std::optional<emu::AdvertData> advert = advert::LoadAdvertOption(path, faults);
    if (!advert) ADD_FAILURE() << faults.str();
    emu::MachineConfig config;
    config.advert = advert.value_or(emu::DefaultAdvertData());
    return config;
}

}  // namespace test
