/*
 * Edits a UTF-8 field byte by byte, telling characters apart by their lead bytes, since
 * continuation bytes have the form 10xxxxxx. SetText cleans and cuts silently, whereas Type and
 * Backspace change the text first and then raise OnValueChanged with a copy. Focus marks the whole
 * text as selected, and the next edit uses up that mark.
 */
#include "platform/presentation/TextInput.h"

#include <cstdint>
#include <utility>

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
        // Stops at the lead byte of the first character too many: for a, é, b and limit 2 that is
        // byte 3, which keeps both bytes of é.
        if (seen == limit) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

std::string TextInput::OneLine(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The high bits of the lead byte give the length; 0 marks a byte that cannot start a
        // character.
        std::size_t length = lead < 0x80u           ? 1
                             : (lead >> 5) == 0x6u  ? 2
                             : (lead >> 4) == 0xEu  ? 3
                             : (lead >> 3) == 0x1Eu ? 4
                                                    : 0;
        std::uint32_t code = length == 1   ? lead
                             : length == 2 ? lead & 0x1Fu
                             : length == 3 ? lead & 0x0Fu
                                           : lead & 0x07u;
        for (std::size_t k = 1; length > 0 && k < length; ++k) {
            if (i + k >= bytes.size() || !IsContinuation(static_cast<unsigned char>(bytes[i + k]))) {
                length = 0;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters either.
        static constexpr std::uint32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, so it is refused.
        if (length == 0 || code < SMALLEST[length] || (code >= 0xD800u && code <= 0xDFFFu) || code > 0x10FFFFu) {
            out += "\xEF\xBF\xBD";
            // Skips one byte only, so a valid character right after a broken sequence is still
            // read.
            i += 1;
            continue;
        }
        if (code < 0x20u || code == 0x7Fu || (code >= 0x80u && code < 0xA0u) || code == 0x2028u || code == 0x2029u)
            out += ' ';
        else
            out.append(bytes, i, length);
        i += length;
    }
    return out;
}

void TextInput::SetText(std::string value) {
    text = CutToLimit(OneLine(value), characterLimit);
    allSelected = false;
}

void TextInput::Focus() {
    focused = true;
    allSelected = !text.empty();
}

void TextInput::Type(const std::string& utf8) {
    std::string typed;
    typed.reserve(utf8.size());
    for (unsigned char b : utf8)
        if (b >= 0x20u && b != 0x7Fu) typed.push_back(static_cast<char>(b));
    if (typed.empty()) return;
    // The selection is cleared here even when the result equals the old text and no event follows.
    const std::string kept = std::exchange(allSelected, false) ? std::string() : text;
    std::string next = CutToLimit(kept + typed, characterLimit);
    if (next == text) return;
    text = std::move(next);
    const std::string copy = text;  // a handler may change the text
    OnValueChanged.Raise(copy);
}

void TextInput::Backspace() {
    if (text.empty()) return;
    if (std::exchange(allSelected, false)) {
        text.clear();
    } else {
        std::size_t end = text.size();
        while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
        if (end > 0) --end;  // the character's lead byte
        text.erase(end);
    }
    const std::string copy = text;
    OnValueChanged.Raise(copy);
}

void TextInput::EndEdit() {
    // The state is cleared before the event, so a handler that calls Focus again keeps the focus.
    focused = false;
    allSelected = false;
    const std::string copy = text;
    OnEndEdit.Raise(copy);
}

}  // namespace engine
