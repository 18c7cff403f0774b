#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/Sprite.h"

namespace engine {
class Sequence;
}
#include "platform/presentation/TextLabel.h"

class ProgressPointer;

// The main menu's progress towards the next arena: a horizontal line with one pointer per
// win the current rule needs, the current arena's icon at one end and the next arena's at
// the other. Each claimed win fills the line on to the next pointer; the win that completes
// the rule fills it to its end, and the game controller then plays the level change, in which
// the bar wobbles, a plume bursts from the next arena's icon, the arena is swapped midway and
// the bar is emptied for its rebuild.
//
// n pointers divide the line into n + 1 equal parts: the stretch after the last pointer is
// filled only by the completing win. Durations are game seconds.
class ProgressBar : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Set in the scene
    engine::Ref<engine::Image> _fillLine;   // its fill shows the progress; its picture's width is the line's length
    engine::Ref<engine::Image> _fillEnd;    // the end piece at the next arena's icon
    engine::Ref<engine::SceneObject> _pointersSocket;    // parent of the pointers, at the line's left end
    engine::Ref<engine::TextLabel> _currentLevelNumber;  // only for the level-number variant
    engine::Ref<engine::TextLabel> _nextLevelNumber;
    engine::Ref<engine::Image> curLocIcon;
    engine::Ref<engine::Image> nextLocIcon;
    engine::Template _pointerPrefab;        // its root carries a ProgressPointer
    engine::Template _plumParticle;         // the level change's burst, left on the next icon
    float _baseFillingSpeed = 1.f;          // seconds of one fill step
    float _baseRotationSpeed = 0.3f;        // seconds of each of the three wobble turns

    ProgressBar();
    ~ProgressBar() override;

    // The fill line picture's width in world units x 100, read afresh every time.
    float ProgressLineLength() const;

    // checkedPointers is the index of the last reached pointer, -1 (none) .. n - 1; the line
    // is filled to it at once.
    void SetUpProgressBar(int numberOfPointers, int checkedPointers, const engine::Sprite& curLocationIcon,
                          const engine::Sprite& nextLocationIcon);
    // The same layout with no icons and nothing reached.
    void SetUpProgressBar(int numberOfPointers);

    // Fills on to the next pointer. The callback runs only when this step reaches the last
    // pointer, at the end of the completing animation; on a full bar nothing happens.
    void UpProgress(Callback callback = nullptr);

    // The level change: rotationCallback runs midway (while the bar is turned away),
    // endCallback at the end, once the bar is upright, empty and without pointers.
    void NextLevelTransition(Callback rotationCallback, Callback endCallback);
    // The same wobble showing the level numbers, without the plume and the midway callback.
    void NextLevelTransition(int levelNumber, Callback callback);

    // What the bar shows now.
    int CurProgressPointer() const { return _curProgressPointer; }
    int PointerCount() const { return static_cast<int>(_pointers.size()); }
    ProgressPointer* Pointer(int index) const;

    std::string_view TypeName() const override { return "ProgressBar"; }

protected:
    void OnFirstFrame() override;

private:
    // The middle swing of a level change, with the bar emptying.
    void AppendSwingBack(engine::Sequence& seq);
    friend struct ProgressBarInspector;

    // A layout with explicit places along the line (fractions 0..1); nothing reached.
    void SetUpProgressBar(int numberOfPointers, const std::vector<float>& pointersPositions);
    void ResetProgress();
    ProgressPointer* MakePointer(float localX, float position);
    void CheckPointerAt(int index);
    struct Animations;
    Animations& Anim();

    std::vector<engine::Ref<ProgressPointer>> _pointers;
    int _curProgressPointer = -1;
    std::unique_ptr<Animations> _animations;
};
