#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Lifetime.h"
#include "platform/tween/Tween.h"

namespace engine {

// Text typed in character by character, as the duellists' messages appear. Characters are
// UTF-8 code points. With richText, a tag such as <color=red> or </b> takes no room: it is
// copied with the characters around it, and the tags after the typed part are kept (without
// their text) so that what has been typed stays well-formed. Nothing is scrambled.
class TypedText {
public:
    // Characters a reader sees in the text.
    static int VisibleLength(std::string_view text, bool richText);
    // The first `shown` characters of `end` typed over `start`: they replace the start text's
    // first characters, and the rest of the start text stays behind them.
    static std::string Reveal(std::string_view start, std::string_view end, int shown, bool richText);
    // The same at a progress 0..1 of the typing: floor(progress x characters of end) shown.
    static std::string Reveal(std::string_view start, std::string_view end, float progress, bool richText);

    // A tween typing `end` over the text read when it starts playing, written through the
    // setter only when the shown text changes, ending at exactly `end`. It ends quietly once
    // `owner` is destroyed.
    static Tween To(const Lifetime& owner, std::function<std::string()> getter,
                    std::function<void(const std::string&)> setter, std::string end, float duration,
                    bool richText = true);
};

}  // namespace engine
