// How each video container is coded: which of the FFmpeg libraries'
// muxers and encoders, in which pixel format, with which settings.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "output_format.h"

namespace record {

struct VideoCoding {
    OutputFormat container;
    bool lossless;
    const char* muxer;        // libavformat's name for the container
    const char* encoder;      // libavcodec's name for the encoder
    const char* codecName;    // for people: what the stream is
    const char* pixelFormat;  // what the encoder is given (libavutil's name)
    // RGB planes as they are (full range, no matrix) rather than BT.709
    // YUV in the limited range players expect.
    bool rgb;
    int defaultCrf;  // the constant rate factor unless --crf; -1: lossless, none
    int highestCrf;
    // The encoder's own options (the CRF is added to them).
    std::vector<std::pair<std::string, std::string>> settings;
};

// The coding of `container` (an IsVideo format), lossless or not.
const VideoCoding& CodingFor(OutputFormat container, bool lossless);

}  // namespace record
