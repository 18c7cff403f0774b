/*
 * Raises a button's click event only when the button can take it.
 */
#include "platform/presentation/Button.h"

namespace engine {

bool Button::Click() {
    if (!interactable || IsDestroying() || !GetScene() || !IsActiveAndEnabled()) return false;
    OnClick.Raise();
    return true;
}

}  // namespace engine
