/*
 * Types one text over another by splicing: a count of visible characters decides how much of the
 * end text shows, and what is left of the start text follows it. TagAt and CharAt do the scanning
 * for both VisibleLength and Reveal, so a count from one fits the other. TextTween reads the start
 * text in OnStartup, then Apply turns progress into a count and calls the setter only when that
 * count changes.
 */
#include "platform/tween/TypedText.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

namespace engine {
namespace {

// Length in bytes of the tag starting at i ('<' ... '>'), or 0 when there is none.
std::size_t TagAt(std::string_view text, std::size_t i, bool richText) {
    if (!richText || text[i] != '<') return 0;
    const std::size_t close = text.find('>', i + 1);
    return close == std::string_view::npos ? 0 : close - i + 1;
}

// Length in bytes of the UTF-8 character starting at i (a stray byte counts as one).
std::size_t CharAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text is shortened to what is there, and the loop below
    // stops before a byte that does not continue it, so a broken character cannot swallow the next
    // one.
    n = std::min(n, text.size() - i);
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return k;
    return n;
}

class TextTween final : public detail::TweenNode {
public:
    TextTween(std::function<std::string()> getter, std::function<void(const std::string&)> setter, std::string end,
              float duration, bool richText)
        : TweenNode(duration, false),
          _get(std::move(getter)),
          _set(std::move(setter)),
          _end(std::move(end)),
          _richText(richText),
          _length(TypedText::VisibleLength(_end, richText)) {}

protected:
    void OnStartup() override {
        if (_get) _start = _get();
        // Nothing typed yet reads as the start text already shown: no write for it.
        if (_length > 0 && TypedText::Reveal(_start, _end, 0, _richText) == _start) _shown = 0;
    }
    void Apply(float p) override {
        if (!_set) return;
        const int shown = p >= 1.f ? _length : std::clamp(static_cast<int>(std::floor(p * _length)), 0, _length);
        if (shown == _shown) return;
        _shown = shown;
        // Reveal keeps the tail of a longer start text: "xy" over "abcdef" gives "xycdef" even
        // with both characters typed. Writing _end itself at the full count drops that tail.
        _set(shown == _length ? _end : TypedText::Reveal(_start, _end, shown, _richText));
    }

private:
    std::function<std::string()> _get;
    std::function<void(const std::string&)> _set;
    std::string _start;
    std::string _end;
    bool _richText;
    // Must stay declared after _end: the constructor counts it from that member, because the
    // parameter has been moved from by then.
    int _length;
    int _shown = -1;  // none written yet
};

}  // namespace

int TypedText::VisibleLength(std::string_view text, bool richText) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t tag = TagAt(text, i, richText)) {
            i += tag;
            continue;
        }
        i += CharAt(text, i);
        ++count;
    }
    return count;
}

// With "abcd" as start, "xy" inside a bold tag pair as end and shown 1, the first loop copies the
// opening tag and x, the second only the closing tag, and "bcd" follows.
std::string TypedText::Reveal(std::string_view start, std::string_view end, int shown, bool richText) {
    std::string out;
    out.reserve(end.size() + start.size());
    int typed = 0;
    std::size_t i = 0;
    while (i < end.size()) {
        if (const std::size_t tag = TagAt(end, i, richText)) {
            out.append(end.substr(i, tag));
            i += tag;
            continue;
        }
        if (typed >= shown) break;
        const std::size_t n = CharAt(end, i);
        out.append(end.substr(i, n));
        i += n;
        ++typed;
    }
    // The tags still to come, without their text.
    while (i < end.size()) {
        if (const std::size_t tag = TagAt(end, i, richText)) {
            out.append(end.substr(i, tag));
            i += tag;
        } else {
            i += CharAt(end, i);
        }
    }
    // What is left of the start text beyond the typed characters.
    int skipped = 0;
    std::size_t j = 0;
    // Compares with typed, not shown, because shown may exceed the characters in end. A shorter
    // start text leaves j at its size, where substr gives an empty string.
    while (j < start.size() && skipped < typed) {
        if (const std::size_t tag = TagAt(start, j, richText)) {
            j += tag;
            continue;
        }
        j += CharAt(start, j);
        ++skipped;
    }
    out.append(start.substr(j));
    return out;
}

std::string TypedText::Reveal(std::string_view start, std::string_view end, float progress, bool richText) {
    const int length = VisibleLength(end, richText);
    // NaN and infinities count as no progress; converting NaN to int below would be undefined.
    const float p = std::isfinite(progress) ? std::clamp(progress, 0.f, 1.f) : 0.f;
    const int shown = p >= 1.f ? length : std::clamp(static_cast<int>(std::floor(p * length)), 0, length);
    return Reveal(start, end, shown, richText);
}

Tween TypedText::To(const Lifetime& owner, std::function<std::string()> getter,
                    std::function<void(const std::string&)> setter, std::string end, float duration, bool richText) {
    Tween t = TweenManager::Make<TextTween>(std::move(getter), std::move(setter), std::move(end), duration, richText);
    t.Targeting(owner);
    return t;
}

}  // namespace engine
