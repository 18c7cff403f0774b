#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// One checkpoint on the menu's progress bar: a marker for one win that the current rule
// needs. It knows its place along the line and shows a check mark once the line reaches it.
// Pointers are made from a template when the bar is built and destroyed when it is rebuilt;
// a mark is never taken back.
class ProgressPointer : public engine::Component {
    ENGINE_CLONEABLE(ProgressPointer)
public:
    // Set in the template: the check mark, inactive until the pointer is reached.
    engine::Ref<engine::SceneObject> _pointerCheckSlot;

    // The place along the line as a fraction 0..1: the fill amount at which the line reaches it.
    float PositionOnProgressBar() const { return _positionOnProgressBar; }
    void SetPositionOnProgressBar(float value) { _positionOnProgressBar = value; }

    void CheckPointer();
    bool IsChecked() const;

private:
    float _positionOnProgressBar = 0.f;
};
