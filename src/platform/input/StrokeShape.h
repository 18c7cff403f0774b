#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// The shape the player has to trace: reference points in the spell pattern's own 2D
// coordinates (y up). The game hands over the spell's own point list, shared rather than
// copied, and replaces it at run time; the stroke detector reads it when a finger lifts.
// A list with fewer than two points matches nothing. Redraw tells the front end, which
// compares Version with the last one it drew, that the line must be drawn again.
class StrokeShape : public Component {
    ENGINE_CLONEABLE(StrokeShape)
public:
    using PointList = std::vector<glm::vec2>;

    StrokeShape() = default;
    // A copy (of a template) gets its own copy of the list.
    StrokeShape(const StrokeShape& other);

    // A null list counts as an empty one.
    void SetPoints(std::shared_ptr<PointList> points);
    // Never null.
    const std::shared_ptr<PointList>& Points() const { return _points; }

    void Redraw() { ++_version; }
    std::uint64_t Version() const { return _version; }

private:
    std::shared_ptr<PointList> _points = std::make_shared<PointList>();
    std::uint64_t _version = 0;
};

}  // namespace engine
