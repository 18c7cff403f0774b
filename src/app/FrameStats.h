#pragma once

#include <cstddef>
#include <vector>

namespace app {

// Frame times of a stretch of play, for the median and the worst frame (milliseconds).
class FrameStats {
public:
    void Add(double milliseconds);
    void Clear() { _samples.clear(); }
    std::size_t Count() const { return _samples.size(); }
    // 0 when empty. The median of an even count is the mean of the two middle samples.
    double Median() const;
    double Worst() const;

private:
    std::vector<double> _samples;
};

}  // namespace app
