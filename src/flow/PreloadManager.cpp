#include "flow/PreloadManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/ApplicationVersion.h"
#include "platform/core/Time.h"
#include "platform/store/Profile.h"
#include "platform/tween/Sequence.h"

namespace {
// A held load reports this progress once the scene is otherwise ready.
constexpr float READY_PROGRESS = 0.9f;
constexpr float TOLERANCE = 0.001f;
// The bar needs this many seconds of running time per full fill.
constexpr double FILL_RATE = 0.5;
}  // namespace

float PreloadManager::FillFor(float progress, double runningSeconds) {
    if (std::fabs(progress - READY_PROGRESS) < TOLERANCE) progress = 1.f;
    const float t = static_cast<float>(std::clamp(runningSeconds * FILL_RATE, 0.0, 1.0));
    return progress * t;
}

void PreloadManager::OnFirstFrame() {
    if (_version) _version->text = std::string("v. ") + ApplicationVersion::Text();
    if (_fillImage) _fillImage->fillAmount = 0.f;
    StartRoutine(LoadAsync());
    SetTutorialFinish();
    CheckVideoFinished();
}

void PreloadManager::SetTutorialFinish() { engine::Profile::WriteInt(JUST_FINISHED_TUTORIAL, 0); }

void PreloadManager::CheckVideoFinished() {
    engine::Sequence hold = engine::Sequence::Create();
    hold.ThenWait(HOLD_SECONDS);
    hold.ThenCall([this] { SetIsLoad(true); });
    hold.BoundTo(*this);
}

engine::Routine PreloadManager::LoadAsync() {
    // Any value counts: the key only says the main scene has been reached once.
    const int scene = engine::Profile::Has(IS_FIRST_START) ? MAIN_SCENE : TUTORIAL_SCENE;
    co_await engine::WaitSeconds{LOAD_DELAY};
    _operation = engine::SceneManager::LoadSceneAsync(scene);
    _operation->allowSceneActivation = false;
    while (!_operation->isDone) co_await engine::WaitFrame{};
}

void PreloadManager::OnFrame() {
    if (!_operation) return;
    const float fill = FillFor(_operation->progress, engine::Time::RunningTime());
    if (_fillImage) _fillImage->fillAmount = fill;
    if (std::fabs(fill - 1.f) < TOLERANCE && _isLoad) _operation->allowSceneActivation = true;
}
