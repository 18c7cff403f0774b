#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/TextLabel.h"

// A stand-alone feedback label for strokes: "Done!" and "Nice!" in turn for recognised ones,
// "Try Again!" for a rejected one. Its operations are bound in the scene; it touches nothing
// but its label and the debug log.
class PlayerShapeRecognizer : public engine::Component {
public:
    // Set in the scene
    engine::Ref<engine::TextLabel> _text;

    // Which success text comes next: 0 "Done!", 1 "Nice!".
    int changeTextCounter = 0;

    void OnSuccessfulDraw();
    void RenewText();
    void Check();

protected:
    void OnFirstFrame() override;
};
