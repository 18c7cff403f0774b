#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

namespace detail {
// What dynamic_cast<T*> answered for each concrete class asked about so far: whether an object
// of that class is a T, and how far the T part lies from the Component part (fixed by the
// class's layout). Keyed by the class's type_info, whose address stands for the class.
class CastMemo {
public:
    struct Answer {
        const std::type_info* type = nullptr;  // nullptr: a free slot
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    // The answer for the class, or nullptr when it was not asked about yet.
    const Answer* Find(const std::type_info* type) const {
        if (_slots.empty()) return nullptr;
        for (std::size_t i = Start(type);; i = (i + 1) & (_slots.size() - 1)) {
            const Answer& a = _slots[i];
            if (a.type == type) return &a;
            if (!a.type) return nullptr;
        }
    }
    void Remember(const Answer& answer);

private:
    std::size_t Start(const std::type_info* type) const {
        // type_info objects are aligned; their low bits say nothing
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) & (_slots.size() - 1);
    }
    std::vector<Answer> _slots;  // open addressing; a power of two long, at most half full
    std::size_t _count = 0;
};
}  // namespace detail

// dynamic_cast<T*>(c) for a component, with the same answer. The library's cast compares type
// names character by character on every miss, and the scene walks (drawing, layout, finding
// cameras) ask each of a few hundred components about several types every frame; here each
// class is looked at once per T and the answer is a table look-up after that. The engine runs
// on one thread, so the tables need no lock.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    static detail::CastMemo memo;
    const std::type_info* type = &typeid(*c);
    char* at = reinterpret_cast<char*>(c);
    if (const detail::CastMemo::Answer* a = memo.Find(type))
        return a->is ? reinterpret_cast<T*>(at + a->offset) : nullptr;
    T* t = dynamic_cast<T*>(c);
    memo.Remember({type, t ? reinterpret_cast<char*>(t) - at : 0, t != nullptr});
    return t;
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
