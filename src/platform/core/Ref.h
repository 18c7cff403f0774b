#pragma once

#include <type_traits>

#include "platform/core/Lifetime.h"

namespace engine {

namespace detail {
// While a template is being copied, Ref copies that point into the template are redirected
// to the matching parts of the copy (see Template.cpp).
void RemapRefOnCopy(const Lifetime*& target, Lifetime::Token& token);
}  // namespace detail

// A checked reference to a scene object or component. It reads as none once its target has
// been destroyed, so holders never see a dangling pointer. Copies made while a template is
// copied point to the copy's own parts.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    Ref(T& target) { Set(&target); }
    Ref(const Ref& other) : _target(other._target), _token(other._token) { Remap(); }
    Ref& operator=(const Ref& other) {
        _target = other._target;
        _token = other._token;
        Remap();
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Set(other.Get());
    }

    T* Get() const {
        if (_token.expired()) return nullptr;
        // A live token is always its target's own (every way of setting one sets both), so
        // the target is there; saying so spares callers a second test.
        if (!_target) __builtin_unreachable();
        return Cast();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _target = nullptr;
        _token.reset();
    }

    // Used by the template copier to redirect a Ref that pointed into a template.
    void Retarget(const Lifetime* target) {
        _target = target;
        _token = target ? target->LifeToken() : Lifetime::Token{};
    }

private:
    void Set(T* target) {
        _target = target;
        _token = target ? static_cast<const Lifetime*>(target)->LifeToken() : Lifetime::Token{};
    }
    T* Cast() const { return const_cast<T*>(static_cast<const T*>(_target)); }
    void Remap() {
        if (_target) detail::RemapRefOnCopy(_target, _token);
    }

    const Lifetime* _target = nullptr;
    Lifetime::Token _token;
};

}  // namespace engine
