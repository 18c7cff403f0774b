#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

// An editable text field of one line. The front end feeds typed characters; finishing the
// edit (enter, or a tap elsewhere) raises OnEndEdit with the text. Text is cut to
// characterLimit code points (UTF-8; 0 or less: no limit), never inside a character;
// control characters typed in are dropped. Focusing selects the whole text, so the first
// character typed (or a backspace) replaces it. OnValueChanged is raised only when the text
// changes.
class TextInput : public Component {
    ENGINE_CLONEABLE(TextInput)
public:
    TextInput() = default;
    // A copy (for a template's copy) keeps text and settings; handlers stay with the original.
    TextInput(const TextInput& other)
        : Component(other),
          text(other.text),
          placeholder(other.placeholder),
          characterLimit(other.characterLimit),
          focused(false) {}
    std::string text;
    std::string placeholder;
    int characterLimit = 20;
    bool focused = false;
    bool allSelected = false;  // the whole text, until the next key
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    void SetText(std::string value);  // replaces the text (as one line) without raising events
    void Focus();
    void Type(const std::string& utf8);  // appends, raises OnValueChanged
    void Backspace();
    void EndEdit();  // unfocuses, raises OnEndEdit

    // The first `limit` code points of a UTF-8 text (all of it when limit <= 0).
    static std::string CutToLimit(const std::string& utf8, int limit);
    static int CodePointCount(const std::string& utf8);
    // Any bytes as one line of valid UTF-8: a byte that starts no valid character becomes
    // U+FFFD, control characters (line breaks too) become spaces.
    static std::string OneLine(const std::string& bytes);
};

}  // namespace engine
