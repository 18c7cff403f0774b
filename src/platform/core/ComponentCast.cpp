/*
 * Stores cast answers by linear probing, growing first so that a free slot always ends the search.
 */
#include "platform/core/ComponentCast.h"

namespace engine::detail {

void CastMemo::Remember(const Answer& answer) {
    // With 16 slots, the ninth answer gives 18 > 16 and doubles the table to 32.
    if (2 * (_count + 1) > _slots.size()) {
        std::vector<Answer> old = std::move(_slots);
        _slots.assign(old.empty() ? 16 : 2 * old.size(), Answer{});
        _count = 0;
        for (const Answer& a : old)
            if (a.type) Remember(a);
    }
    std::size_t i = Start(answer.type);
    while (_slots[i].type) i = (i + 1) & (_slots.size() - 1);
    _slots[i] = answer;
    ++_count;
}

}  // namespace engine::detail
