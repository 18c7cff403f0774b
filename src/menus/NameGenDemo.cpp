/*
 * Fills the label once, on the first frame, from a finder's generator or, failing that, from one
 * it makes and owns.
 */
#include "menus/NameGenDemo.h"

#include "menus/OpponentFinder.h"
#include "menus/OpponentNames.h"

void NameGenDemo::OnFirstFrame() {
    txt = Object().GetComponent<engine::TextLabel>();
    if (nameGenObject)
        if (auto* finder = nameGenObject->GetComponent<OpponentFinder>()) namegen = finder->NameGenerator();
    if (!namegen) {
        _ownGenerator = std::make_unique<engine::NameGenerator>(OpponentNames::Source());
        namegen = _ownGenerator.get();
    }
    std::string shown;
    for (int i = 0; i < NAME_COUNT; ++i) {
        // The break comes before each name, so the label starts with an empty line.
        shown += '\n';
        shown += namegen->NextName();
    }
    txt->text = shown;
}
