/*
 * Deep-copies or replaces a shape's point list, which stays non-null so copying can dereference
 * it.
 */
#include "platform/input/StrokeShape.h"

#include <utility>

namespace engine {

StrokeShape::StrokeShape(const StrokeShape& other)
    : Component(other), _points(std::make_shared<PointList>(*other._points)), _version(other._version) {}

// Leaves _version unchanged; a redraw needs a separate Redraw call.
void StrokeShape::SetPoints(std::shared_ptr<PointList> points) {
    _points = points ? std::move(points) : std::make_shared<PointList>();
}

}  // namespace engine
