#pragma once

#include "platform/core/Component.h"

namespace engine {

// The root of an interface group. Canvases draw over the world, lower sorting order first;
// inside a canvas, children draw after their parents and in child order.
class Canvas : public Component {
    ENGINE_CLONEABLE(Canvas)
public:
    Canvas() = default;
    explicit Canvas(int order) : sortingOrder(order) {}
    int sortingOrder = 0;
    // A canvas placed in the world (e.g. a status panel over a duellist) rather than on screen.
    bool worldSpace = false;
};

}  // namespace engine
