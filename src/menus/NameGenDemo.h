#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/names/NameGenerator.h"
#include "platform/presentation/TextLabel.h"

// Shows ten generated player names on its own label, one a line; a tool for judging the name
// lists by eye.
class NameGenDemo : public engine::Component {
public:
    // Set in the scene: the object carrying the name generator (an OpponentFinder's object).
    engine::Ref<engine::SceneObject> nameGenObject;

    static constexpr int NAME_COUNT = 10;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::TextLabel> txt;
    engine::NameGenerator* namegen = nullptr;
    // Used when nameGenObject carries no generator.
    std::unique_ptr<engine::NameGenerator> _ownGenerator;
};
