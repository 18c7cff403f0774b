/*
 * Shows the check mark by activating its slot object; a pointer without a slot counts as
 * unchecked.
 */
#include "progression/ProgressPointer.h"

void ProgressPointer::CheckPointer() {
    if (auto* slot = _pointerCheckSlot.Get()) slot->SetActive(true);
}

bool ProgressPointer::IsChecked() const {
    auto* slot = _pointerCheckSlot.Get();
    return slot != nullptr && slot->ActiveSelf();
}
