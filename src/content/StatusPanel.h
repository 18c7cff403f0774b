#pragma once

#include <string>

#include "duel/CharacterStatus.h"
#include "platform/core/SceneObject.h"

namespace content {

// Lays out a duellist's status panel (two-layer hit-point bar, hit points, name, flag) on
// the given object and wires it into the status component T (CharacterStatus or a subclass).
template <class T>
T& BuildStatusPanel(engine::SceneObject& panel, bool flagOnLeft = true);

}  // namespace content
