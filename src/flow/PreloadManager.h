#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"

// Runs the boot scene: shows the version and a loading bar, picks the next scene (the
// tutorial on a profile that never reached the main scene, the main scene otherwise), loads
// it in the background with its activation held, and lets it take over once the load is
// ready, the bar is full and a 4-second hold has passed. It also clears the tutorial-reward
// flag at every boot.
class PreloadManager : public engine::Component {
public:
    // Saved-profile keys.
    static constexpr const char* IS_FIRST_START = "IsFirstStart";
    static constexpr const char* JUST_FINISHED_TUTORIAL = "JustFinishedTutorial";

    static constexpr int TUTORIAL_SCENE = 1;
    static constexpr int MAIN_SCENE = 2;
    // Seconds before the load starts, and the hold before the switch may happen.
    static constexpr float LOAD_DELAY = 0.5f;
    static constexpr float HOLD_SECONDS = 4.f;

    // Set in the scene (the version label is optional).
    engine::Ref<engine::TextLabel> _version;
    engine::Ref<engine::Image> _fillImage;

    // True once the 4-second hold has ended.
    bool IsLoad() const { return _isLoad; }
    void SetIsLoad(bool value) { _isLoad = value; }

    // The background load, none until it has been started.
    const std::shared_ptr<engine::AsyncOperation>& Operation() const { return _operation; }

    // The bar's fill for a load progress and the seconds the application has run: a ready,
    // held load (0.9) counts as complete, and the bar needs 2 s of running time to fill.
    static float FillFor(float progress, double runningSeconds);

    std::string_view TypeName() const override { return "PreloadManager"; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void CheckVideoFinished();
    void SetTutorialFinish();
    engine::Routine LoadAsync();

    std::shared_ptr<engine::AsyncOperation> _operation;
    bool _isLoad = false;
};
