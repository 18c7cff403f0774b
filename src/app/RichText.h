#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A label's text cut into runs of one style. With rich text on, the tags <b>, <i>,
// <color=#RRGGBB[AA]> or <color=name>, <size=N> and their closing tags change the style and
// take no room; anything else that looks like a tag is shown as written.
struct TextRun {
    std::string text;
    std::optional<glm::vec4> color;  // none: the label's own colour
    bool bold = false;
};

class RichText {
public:
    static std::vector<TextRun> Parse(const std::string& text, bool rich, bool bold);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a few colour names; none when not understood.
    static std::optional<glm::vec4> ParseColor(const std::string& value);
    // The runs' text without tags.
    static std::string Plain(const std::vector<TextRun>& runs);
};

}  // namespace app
