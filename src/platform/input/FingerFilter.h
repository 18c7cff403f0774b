#pragma once

namespace engine {

class Finger;

// Which fingers a listener such as the stroke detector takes into account. With both rules on
// (the default) only a lone drawing finger counts: a second finger laid down while another
// touches is ignored for its whole touch, and so is a touch that began on an interface control.
struct FingerFilter {
    bool firstFingerOnly = true;
    bool ignoreStartedOverInterface = true;

    bool Accepts(const Finger& finger) const;
};

}  // namespace engine
