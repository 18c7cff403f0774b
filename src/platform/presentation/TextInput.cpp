#include "platform/presentation/TextInput.h"

namespace engine {
namespace {
bool IsContinuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }
}  // namespace

int TextInput::CodePointCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char b : utf8) n += !IsContinuation(b);
    return n;
}

std::string TextInput::CutToLimit(const std::string& utf8, int limit) {
    if (limit <= 0) return utf8;
    int seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        if (seen == limit) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

void TextInput::SetText(std::string value) { text = CutToLimit(value, characterLimit); }

void TextInput::Focus() { focused = true; }

void TextInput::Type(const std::string& utf8) {
    std::string typed;
    typed.reserve(utf8.size());
    for (unsigned char b : utf8)
        if (b >= 0x20u && b != 0x7Fu) typed.push_back(static_cast<char>(b));
    std::string next = CutToLimit(text + typed, characterLimit);
    if (next == text) return;
    text = std::move(next);
    const std::string copy = text;  // a handler may change the text
    OnValueChanged.Raise(copy);
}

void TextInput::Backspace() {
    if (text.empty()) return;
    std::size_t end = text.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end > 0) --end;  // the character's lead byte
    text.erase(end);
    const std::string copy = text;
    OnValueChanged.Raise(copy);
}

void TextInput::EndEdit() {
    focused = false;
    const std::string copy = text;
    OnEndEdit.Raise(copy);
}

}  // namespace engine
