/*
 * Flips a counter between 0 and 1 to pick the success text, while a rejected stroke leaves the
 * counter alone, so the turn carries over.
 */
#include "spells/PlayerShapeRecognizer.h"

#include "platform/core/DebugLog.h"

void PlayerShapeRecognizer::OnFirstFrame() { changeTextCounter = 0; }

void PlayerShapeRecognizer::OnSuccessfulDraw() {
    if (changeTextCounter != 0) {
        _text->text = "Nice!";
        changeTextCounter = 0;
    } else {
        _text->text = "Done!";
        changeTextCounter = 1;
    }
}

void PlayerShapeRecognizer::RenewText() { _text->text = "Try Again!"; }

void PlayerShapeRecognizer::Check() { engine::DebugLog::Log("Checked"); }
