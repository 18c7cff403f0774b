/*
 * Lays out pointers along a fill line and animates the line from one to the next. A
 * SetUpProgressBar call clears the old layout through ResetProgress and makes the new pointers;
 * UpProgress then advances _curProgressPointer and starts a fill, with a longer sequence for the
 * last pointer. NextLevelTransition wobbles the bar and ends by resetting it, so a new layout has
 * to be set up before UpProgress can move again. The handles in Animations let later calls finish
 * or stop what is still running.
 */
#include "progression/ProgressBar.h"

#include <algorithm>
#include <charconv>

#include "platform/core/DebugLog.h"
#include "platform/presentation/UITweens.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "progression/ProgressPointer.h"

namespace {

// A float as the debug lines write it: the shortest text that reads back as the same value.
std::string GeneralFloat(float value) {
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminating
    // zero, so the string is cut at result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

engine::Tween Fill(engine::Image& image, float end, float duration) { return engine::UITweens::Fill(image, end, duration); }

}  // namespace

// The header only declares this type, which keeps the tween types out of it; the bar reaches the
// handles through Anim().
struct ProgressBar::Animations {
    engine::Tween fill;          // an ordinary step's fill; completed by the next step
    engine::Sequence completing; // the step that reaches the last pointer
    engine::Sequence transition; // the level change
    engine::Tween emptying;      // the line emptied during the level change
};

ProgressBar::ProgressBar() : _animations(std::make_unique<Animations>()) {}
// Defined here because unique_ptr can delete Animations only where the type is complete.
ProgressBar::~ProgressBar() = default;

ProgressBar::Animations& ProgressBar::Anim() { return *_animations; }

// A picture 4.5 units wide gives a length of 450; without a line the length is 0 and evenly laid
// pointers all land at x = 0.
float ProgressBar::ProgressLineLength() const {
    auto* line = _fillLine.Get();
    return line != nullptr ? line->sprite.BoundsSize().x * 100.f : 0.f;
}

// Returns null for an index outside the list, including the -1 that stands for nothing reached, so
// callers test the result instead of the index.
ProgressPointer* ProgressBar::Pointer(int index) const {
    if (index < 0 || index >= PointerCount()) return nullptr;
    return _pointers[static_cast<std::size_t>(index)].Get();
}

void ProgressBar::OnFirstFrame() {
    if (auto* socket = _pointersSocket.Get()) {
        glm::vec3 p = socket->LocalPosition();
        // Pointer places are measured from the socket, so it moves left by half the length: for a
        // length of 400 it sits at x = -200 and a pointer at 400 would be at the right end.
        p.x = -0.5f * ProgressLineLength();
        socket->SetLocalPosition(p);
    }
}

void ProgressBar::ResetProgress() {
    if (auto* socket = _pointersSocket.Get())
        for (std::size_t i = 0; i < socket->ChildCount(); ++i) engine::Destroy(socket->Child(i));
    // Emptying the list drops PointerCount to 0 at once. Together with the index -1 set below,
    // UpProgress then finds -1 >= -1 and does nothing until a new layout exists.
    _pointers.clear();
    // A fill still running would write over the new layout's fill.
    Anim().fill.Kill();
    // This fill runs outside the transition sequence, so the end of the sequence does not
    // guarantee that it has finished.
    Anim().emptying.Kill();
    if (auto* line = _fillLine.Get()) line->fillAmount = 0.f;
    if (auto* end = _fillEnd.Get()) end->fillAmount = 0.f;
    _curProgressPointer = -1;
}

// Adds to _pointers only when a pointer was really made, so PointerCount can be lower than the
// number asked for. Callers go from left to right, which makes the index in the list the order
// along the line.
ProgressPointer* ProgressBar::MakePointer(float localX, float position) {
    auto* socket = _pointersSocket.Get();
    if (socket == nullptr || !_pointerPrefab) return nullptr;
    engine::SceneObject& copy = engine::Spawn(_pointerPrefab, socket);
    copy.SetLocalPosition({localX, 0.f, 0.f});
    auto* pointer = copy.GetComponent<ProgressPointer>();
    if (pointer == nullptr) return nullptr;
    pointer->SetPositionOnProgressBar(position);
    _pointers.emplace_back(pointer);
    return pointer;
}

void ProgressBar::CheckPointerAt(int index) {
    if (auto* pointer = Pointer(index)) pointer->CheckPointer();
}

void ProgressBar::SetUpProgressBar(int numberOfPointers, int checkedPointers, const engine::Sprite& curLocationIcon,
                                   const engine::Sprite& nextLocationIcon) {
    // Has to come first: it resets the fill to 0 and the index to -1, which would wipe the
    // progress applied below.
    SetUpProgressBar(numberOfPointers);
    if (auto* icon = curLocIcon.Get()) icon->sprite = curLocationIcon;
    if (auto* icon = nextLocIcon.Get()) icon->sprite = nextLocationIcon;

    _curProgressPointer = checkedPointers;
    // checkedPointers is an index and not a count: with 3 pointers, a value of 1 marks pointers 0
    // and 1 and fills the line to 2/4 = 0.5. With -1 nothing is marked and the line stays empty.
    for (int i = 0; i <= checkedPointers && i < PointerCount(); ++i) CheckPointerAt(i);
    if (checkedPointers >= 0)
        if (auto* pointer = Pointer(checkedPointers))
            if (auto* line = _fillLine.Get()) line->fillAmount = pointer->PositionOnProgressBar();
}

void ProgressBar::SetUpProgressBar(int numberOfPointers) {
    ResetProgress();
    const float length = ProgressLineLength();
    engine::DebugLog::Log("FillLine length" + GeneralFloat(length));
    // For 3 pointers on a line of length 400 there are 4 parts of 100: the pointers stand at x =
    // 100, 200 and 300 with fill fractions 0.25, 0.5 and 0.75.
    const float parts = static_cast<float>(numberOfPointers + 1);
    const float step = length / parts;
    for (int i = 1; i <= numberOfPointers; ++i) {
        const float fi = static_cast<float>(i);
        MakePointer(step * fi, fi / parts);
    }
}

void ProgressBar::SetUpProgressBar(int numberOfPointers, const std::vector<float>& pointersPositions) {
    if (numberOfPointers != static_cast<int>(pointersPositions.size()))
        engine::DebugLog::Log("You must give Positions for all of the pointers");
    ResetProgress();
    // The reset has already run, so a negative number leaves an empty bar.
    if (numberOfPointers < 0) return;
    // Given fewer places than pointers, only the places given get a pointer.
    const int count = std::min(numberOfPointers, static_cast<int>(pointersPositions.size()));
    const float length = ProgressLineLength();
    for (int i = 0; i < count; ++i) {
        const float position = pointersPositions[static_cast<std::size_t>(i)];
        MakePointer(length * position, position);
    }
}

void ProgressBar::UpProgress(Callback callback) {
    if (_curProgressPointer >= PointerCount() - 1) {
        engine::DebugLog::Log("Progress bar is fully filled!");
        return;
    }
    // The previous step jumps to its end and marks its pointer.
    if (Anim().fill.IsActive()) Anim().fill.Complete();

    // Raised only after the running fill has been completed, because that fill's callback reads
    // _curProgressPointer and must still find its own index there.
    const int k = ++_curProgressPointer;
    auto* line = _fillLine.Get();
    if (line == nullptr) return;
    const float target = Pointer(k) != nullptr ? Pointer(k)->PositionOnProgressBar() : 0.f;
    const float f = _baseFillingSpeed;

    // With 3 pointers, steps 0 and 1 are plain fills and drop the callback; step 2 takes the
    // sequence below.
    if (k != PointerCount() - 1) {
        Anim().fill = Fill(*line, target, f);
        Anim().fill.BoundTo(*this).WhenDone([this] { CheckPointerAt(_curProgressPointer); });
        return;
    }

    // The shares 0.5, 0.25 and 0.25 add up to one _baseFillingSpeed, so the completing step lasts
    // as long as an ordinary one: to the last pointer, on to the line's end, then the end piece.
    engine::Sequence seq = engine::Sequence::Create();
    seq.Then(Fill(*line, target, f * 0.5f));
    seq.ThenCall([this] { CheckPointerAt(_curProgressPointer); });
    seq.Then(Fill(*line, 1.f, f * 0.25f));
    // A missing end piece is replaced by a wait of the same length, so the callback comes at the
    // same moment either way.
    if (auto* end = _fillEnd.Get())
        seq.Then(Fill(*end, 1.f, f * 0.25f));
    else
        seq.ThenWait(f * 0.25f);
    if (callback) seq.ThenCall(std::move(callback));
    seq.BoundTo(*this);
    Anim().completing = seq;
}

// Expects a sequence that has already turned the bar to -4.5 degrees and swings it over to 2.5;
// the caller adds the turn back to 0. Without an end piece neither fill is started, and the bar
// keeps its fill until ResetProgress clears it.
void ProgressBar::AppendSwingBack(engine::Sequence& seq) {
    const float f = _baseFillingSpeed;
    seq.Then(engine::ObjectTweens::LocalRotate(Object(), {0.f, 0.f, 2.5f}, _baseRotationSpeed));
    // The end piece empties with the swing; the line empties after it, outside the sequence.
    if (auto* end = _fillEnd.Get()) {
        engine::Tween emptyEnd = Fill(*end, 0.f, f * 0.125f);
        emptyEnd.WhenDone([this, f] {
            if (auto* line = _fillLine.Get()) Anim().emptying = Fill(*line, 0.f, f * 0.25f).BoundTo(*this);
        });
        seq.With(emptyEnd);
    }
}

void ProgressBar::NextLevelTransition(Callback rotationCallback, Callback endCallback) {
    const float r = _baseRotationSpeed;
    engine::SceneObject& bar = Object();

    engine::Sequence seq = engine::Sequence::Create();
    seq.Then(engine::ObjectTweens::LocalRotate(bar, {0.f, 0.f, -4.5f}, r));
    seq.ThenCall([this] {
        // A missing icon or particle skips only the burst; the rest of the sequence goes on.
        if (auto* icon = nextLocIcon.Get(); icon != nullptr && _plumParticle)
            engine::Spawn(_plumParticle, &icon->Object());
    });
    if (rotationCallback) seq.ThenCall(std::move(rotationCallback));
    AppendSwingBack(seq);
    seq.Then(engine::ObjectTweens::LocalRotate(bar, {0.f, 0.f, 0.f}, r));
    // The reset comes before endCallback, so a layout built in that callback is not wiped.
    seq.ThenCall([this] { ResetProgress(); });
    if (endCallback) seq.ThenCall(std::move(endCallback));
    seq.BoundTo(*this);
    Anim().transition = seq;
}

void ProgressBar::NextLevelTransition(int levelNumber, Callback callback) {
    const float r = _baseRotationSpeed;
    engine::SceneObject& bar = Object();

    engine::Sequence seq = engine::Sequence::Create();
    seq.Then(engine::ObjectTweens::LocalRotate(bar, {0.f, 0.f, -4.5f}, r));
    // levelNumber is the level shown as next: for 5 the next label changes to 5 before the swing
    // back, and the current label changes to 4 after it.
    seq.ThenCall([this, levelNumber] {
        if (auto* label = _nextLevelNumber.Get()) label->text = std::to_string(levelNumber);
    });
    AppendSwingBack(seq);
    seq.ThenCall([this, levelNumber] {
        if (auto* label = _currentLevelNumber.Get()) label->text = std::to_string(levelNumber - 1);
    });
    seq.Then(engine::ObjectTweens::LocalRotate(bar, {0.f, 0.f, 0.f}, r));
    seq.ThenCall([this] { ResetProgress(); });
    if (callback) seq.ThenCall(std::move(callback));
    seq.BoundTo(*this);
    Anim().transition = seq;
}
