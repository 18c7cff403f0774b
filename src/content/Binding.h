#pragma once

#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Button.h"

namespace content {

// Binds a scene event to a component's operation, as a designer wires a control: the call
// goes to the component only while it exists.
template <class T, class... Args>
void Bind(engine::Event<Args...>& event, T& target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    event.Add([ref, method](Args...) {
        if (T* t = ref.Get()) (t->*method)();
    });
}

// The same for a button on the given object.
template <class T>
void BindClick(engine::SceneObject& buttonObject, T& target, void (T::*method)()) {
    Bind(buttonObject.GetComponent<engine::Button>()->OnClick, target, method);
}

// A button that calls an operation with a fixed argument (an icon's index in a chooser).
template <class T>
void BindClick(engine::SceneObject& buttonObject, T& target, void (T::*method)(int), int argument) {
    engine::Ref<T> ref(target);
    buttonObject.GetComponent<engine::Button>()->OnClick.Add([ref, method, argument] {
        if (T* t = ref.Get()) (t->*method)(argument);
    });
}

}  // namespace content
