/*
 * Cuts label text into styled runs in a single pass and reads colour values. Parse gathers
 * characters in a buffer; at a tag it understands, it flushes the buffer in the style on top of a
 * stack and then changes the stack. ParseColor decides whether a colour tag counts as understood,
 * and a rejected tag stays in the text.
 */
#include "app/RichText.h"

#include <algorithm>
#include <cctype>

namespace app {
namespace {
// The style in force at one nesting level; an empty colour means that no tag has set one.
struct Style {
    std::optional<glm::vec4> color;
    bool bold = false;
};

// Gives 0 to 15 for a digit in either case, and -1 for any other character. The cast to unsigned
// char is needed because tolower is undefined for negative values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::optional<glm::vec4> RichText::ParseColor(const std::string& raw) {
    std::string v = raw;
    // Takes off one pair of matching quotes. The length check keeps a lone quote, which is both
    // front and back, from counting as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        const std::string hex = v.substr(1);
        std::vector<int> d;
        for (char c : hex) {
            const int x = HexDigit(c);
            if (x < 0) return std::nullopt;
            d.push_back(x);
        }
        if (d.size() == 3 || d.size() == 4) {
            glm::vec4 c{1.f};
            // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as 88 in
            // the long form. With three digits alpha stays 1.
            for (std::size_t i = 0; i < d.size(); ++i) c[static_cast<int>(i)] = static_cast<float>(d[i] * 17) / 255.f;
            return c;
        }
        if (d.size() == 6 || d.size() == 8) {
            glm::vec4 c{1.f};
            for (std::size_t i = 0; i < d.size() / 2; ++i)
                c[static_cast<int>(i)] = static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.f;
            return c;
        }
        return std::nullopt;
    }
    struct Named {
        const char* name;
        glm::vec4 color;
    };
    static const Named names[] = {{"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},
                                  {"red", {1, 0, 0, 1}},         {"green", {0, 1, 0, 1}},
                                  {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"orange", {1, 0.65f, 0, 1}},  {"cyan", {0, 1, 1, 1}},
                                  {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                  {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}};
    const std::string l = Lower(v);
    for (const auto& n : names)
        if (l == n.name) return n.color;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(const std::string& text, bool rich, bool bold) {
    std::vector<TextRun> runs;
    // The bottom entry is the label's own style and has no partner in kinds, so kinds[i] belongs
    // to stack[i + 1]. It is never removed, which keeps stack.back() valid.
    std::vector<Style> stack{Style{std::nullopt, bold}};
    std::vector<char> kinds;  // which tag opened each pushed style: 'b', 'i', 'c', 's'
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Joins text to the previous run when the style has not changed, so a size or italic tag
        // does not split a run.
        if (!runs.empty() && runs.back().bold == stack.back().bold && runs.back().color == stack.back().color)
            runs.back().text += current;
        else
            runs.push_back({current, stack.back().color, stack.back().bold});
        current.clear();
    };
    auto close = [&](char kind) {
        // Looks from the innermost tag outwards. Without an open partner the stack stays as it is,
        // and the closing tag still vanishes from the text.
        for (std::size_t i = kinds.size(); i-- > 0;)
            if (kinds[i] == kind) {
                kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(i));
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return true;
            }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t end = text.find('>', i);
            if (end != std::string::npos) {
                const std::string tag = text.substr(i + 1, end - i - 1);
                const std::string lower = Lower(tag);
                // Starts from the current style, so nested tags add to what surrounds them.
                Style next = stack.back();
                char kind = 0;
                bool closing = false, ok = true;
                if (lower == "b") next.bold = true, kind = 'b';
                else if (lower == "i") kind = 'i';
                else if (lower.rfind("size=", 0) == 0) kind = 's';
                else if (lower.rfind("color=", 0) == 0) {
                    const auto c = ParseColor(tag.substr(6));
                    if (c) next.color = c, kind = 'c';
                    else ok = false;
                } else if (lower == "/b") closing = true, kind = 'b';
                else if (lower == "/i") closing = true, kind = 'i';
                else if (lower == "/size") closing = true, kind = 's';
                else if (lower == "/color") closing = true, kind = 'c';
                else ok = false;
                if (ok) {
                    // The text gathered so far belongs to the old style, so it has to go out
                    // before the stack changes.
                    flush();
                    if (closing) {
                        close(kind);
                    } else {
                        stack.push_back(next);
                        kinds.push_back(kind);
                    }
                    i = end + 1;
                    continue;
                }
            }
        }
        // A '<' without a '>' after it, or one that opens an unknown tag, also lands here and is
        // kept as text.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Plain(const std::vector<TextRun>& runs) {
    std::string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

}  // namespace app
