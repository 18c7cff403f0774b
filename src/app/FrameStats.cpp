/*
 * Keeps frame times in arrival order and works out the median and the worst on request.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace app {

void FrameStats::Add(double ms) {
    // A NaN would break the ordering that the median and maximum rely on.
    if (std::isfinite(ms)) _samples.push_back(ms);
}

double FrameStats::Median() const {
    if (_samples.empty()) return 0.0;
    std::vector<double> s = _samples;
    const std::size_t mid = s.size() / 2;
    // For 4 1 3 2 this puts 3 at index 2; the largest before it is 2, giving 2.5.
    std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(mid), s.end());
    if (s.size() % 2 == 1) return s[mid];
    const double upper = s[mid];
    const double lower = *std::max_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(mid));
    return 0.5 * (lower + upper);
}

double FrameStats::Worst() const { return _samples.empty() ? 0.0 : *std::max_element(_samples.begin(), _samples.end()); }

}  // namespace app
