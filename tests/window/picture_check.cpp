#include "picture_check.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

namespace picture_check {

namespace {

constexpr int kReportedPixels = 5;

bool SameColour(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

std::string Colour(const uint8_t* rgb) {
    std::ostringstream text;
    text << "(" << int(rgb[0]) << "," << int(rgb[1]) << "," << int(rgb[2]) << ")";
    return text.str();
}

// The frame rows (or columns) that window pixel `i` of a run of `outputs`
// overlaps, when `outputs` window pixels show `sources` frame pixels.
std::pair<int, int> Overlapped(int i, int sources, int outputs) {
    double scale = double(sources) / outputs;
    int first = int(std::floor(i * scale + 1e-9));
    int last = int(std::ceil((i + 1) * scale - 1e-9)) - 1;
    return {std::clamp(first, 0, sources - 1), std::clamp(last, 0, sources - 1)};
}

}  // namespace

std::string Mismatch(const xsession::Image& shot, const emu::Frame& frame, Rect picture) {
    std::ostringstream problems;
    if (shot.width == 0) return "no screenshot";
    static const uint8_t kBlack[3] = {0, 0, 0};
    int wrong = 0;
    for (int y = 0; y < shot.height; ++y) {
        bool rowInside = y >= picture.y && y < picture.y + picture.height;
        std::pair<int, int> rows{0, -1};
        if (rowInside) rows = Overlapped(y - picture.y, frame.height, picture.height);
        for (int x = 0; x < shot.width; ++x) {
            const uint8_t* seen = shot.Pixel(x, y);
            bool inside = rowInside && x >= picture.x && x < picture.x + picture.width;
            std::pair<int, int> columns{0, -1};
            if (inside) columns = Overlapped(x - picture.x, frame.width, picture.width);
            auto anyOverlapped = [&](auto&& visit) {
                for (int row = rows.first; row <= rows.second; ++row) {
                    for (int column = columns.first; column <= columns.second; ++column) {
                        if (visit(frame.Pixel(column, row))) return true;
                    }
                }
                return false;
            };
            bool good = inside ? anyOverlapped([&](const uint8_t* p) { return SameColour(seen, p); })
                               : SameColour(seen, kBlack);
            if (good) continue;
            if (++wrong > kReportedPixels) continue;
            std::string wanted = inside ? "" : Colour(kBlack);
            if (inside) {
                anyOverlapped([&](const uint8_t* p) {
                    wanted += (wanted.empty() ? "" : " or ") + Colour(p);
                    return false;
                });
            }
            problems << " (" << x << "," << y << ") is " << Colour(seen) << ", wanted " << wanted << ";";
        }
    }
    if (wrong == 0) return {};
    std::ostringstream report;
    report << wrong << " of " << shot.width * shot.height << " pixels of the " << shot.width << "x" << shot.height
           << " window differ from the frame in " << picture.width << "x" << picture.height << "+" << picture.x << "+"
           << picture.y << ":" << problems.str();
    return report.str();
}

std::string WaitForPicture(Display* display, Window window, const emu::Frame& frame, Rect picture,
                           std::chrono::milliseconds timeout) {
    auto deadline = xsession::Clock::now() + timeout;
    std::string problem;
    do {
        problem = Mismatch(xsession::Grab(display, window), frame, picture);
        if (problem.empty()) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (xsession::Clock::now() < deadline);
    return problem;
}

}  // namespace picture_check
