/*
 * Feeds window events to the touch layer, the interface and the edited text field. From press to
 * lift a finger's id sits in either the held or the drawing map, chosen by what lay under it when
 * it came down. The lift then makes a click, a focus or a fading stroke. At most one field is
 * edited at a time, and Step, run each frame, clears up after fields that went away without an
 * ending event.
 */
#include "app/InputRouter.h"

#include "app/UiLayout.h"
#include "platform/input/TouchInput.h"
#include "platform/runtime/Platform.h"

namespace app {
namespace {
constexpr float INK_FADE_SECONDS = 0.35f;

// The result points into the given layout, so it is valid only while that vector lives; null when
// the object is not laid out.
const UiPlacement* PlacementOf(const std::vector<UiPlacement>& layout, const engine::SceneObject* object) {
    for (const UiPlacement& p : layout)
        if (p.object == object) return &p;
    return nullptr;
}
}  // namespace

// Multiplying by an odd constant maps device ids one to one in 64 bits, so the same finger number
// on two devices gets different ids. The unsigned type makes the overflow wrap.
std::int64_t InputRouter::FingerId(SDL_TouchID touch, SDL_FingerID finger) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(touch) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(finger));
}

void InputRouter::Handle(const SDL_Event& e, const engine::Scene* scene, const GameViewport& view,
                         glm::ivec2 drawable) {
    auto toViewport = [&](float nx, float ny) {
        return view.ToViewport({nx * static_cast<float>(drawable.x), ny * static_cast<float>(drawable.y)});
    };
    switch (e.type) {
        case SDL_QUIT: _quit = true; break;
        case SDL_FINGERDOWN:
            Down(FingerId(e.tfinger.touchId, e.tfinger.fingerId), toViewport(e.tfinger.x, e.tfinger.y), scene, view);
            break;
        case SDL_FINGERMOTION: {
            const auto id = FingerId(e.tfinger.touchId, e.tfinger.fingerId);
            const glm::vec2 v = toViewport(e.tfinger.x, e.tfinger.y);
            engine::TouchInput::Move(id, v);
            // Fingers held on a control have no entry here, so they leave no ink.
            if (auto it = _drawing.find(id); it != _drawing.end()) it->second.push_back(v);
            break;
        }
        case SDL_FINGERUP:
            Up(FingerId(e.tfinger.touchId, e.tfinger.fingerId), toViewport(e.tfinger.x, e.tfinger.y), scene, view);
            break;
        case SDL_TEXTINPUT:
            if (auto* field = _editing.Get()) field->Type(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                Back(scene);
            else if (e.key.keysym.sym == SDLK_F12) _screenshot = true;
            else if (auto* field = _editing.Get()) {
                if (e.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) EndEdit();
            }
            break;
        default: break;
    }
}

void InputRouter::Down(std::int64_t id, glm::vec2 v, const engine::Scene* scene, const GameViewport& view) {
    UiHit hit;
    if (scene) hit = HitTest(LayoutInterface(*scene, view.Mapping()), view.Mapping().ToCanvas(v));
    // The old edit ends before the press is passed on; touching the edited field itself keeps it
    // open.
    if (_editing && hit.input != _editing.Get()) EndEdit();
    engine::TouchInput::Press(id, v, static_cast<bool>(hit));
    if (hit) {
        _held[id] = Held{engine::Ref<engine::Button>(hit.button), engine::Ref<engine::TextInput>(hit.input)};
    } else {
        _drawing[id] = {v};
    }
}

void InputRouter::Up(std::int64_t id, glm::vec2 v, const engine::Scene* scene, const GameViewport& view) {
    engine::TouchInput::Release(id, v);
    if (auto it = _drawing.find(id); it != _drawing.end()) {
        std::vector<glm::vec2> points = it->second;
        // The recorded trace replaces the raw points if the touch layer still knows the finger
        // after its release.
        if (const engine::Finger* f = engine::TouchInput::FindFinger(id)) points = f->RecordedPoints();
        points.push_back(v);
        _fading.push_back({std::move(points), 1.f});
        _drawing.erase(it);
    }
    auto it = _held.find(id);
    if (it == _held.end()) return;
    // Copied out because erasing the entry invalidates the iterator.
    const Held held = it->second;
    _held.erase(it);
    if (!scene) return;
    const CanvasMapping mapping = view.Mapping();
    const auto layout = LayoutInterface(*scene, mapping);
    const glm::vec2 point = mapping.ToCanvas(v);
    // The tap counts when the finger is lifted over what it came down on (still showing).
    const UiHit now = HitTest(layout, point);
    if (auto* button = held.button.Get(); button && now.button == button) {
        // Being the hit is not enough for a button: the point must also lie within its own
        // placement.
        if (const UiPlacement* p = PlacementOf(layout, &button->Object()); p && ContainsPoint(*p, point)) button->Click();
    } else if (auto* field = held.input.Get(); field && now.input == field) {
        // Lifting on the field already being edited does not focus it again.
        if (_editing.Get() != field) {
            _editing = engine::Ref<engine::TextInput>(field);
            field->Focus();
            SDL_StartTextInput();
        }
    }
}

// One press does one thing: while a field is edited, it only ends that edit and neither goes back
// nor quits.
void InputRouter::Back(const engine::Scene* scene) {
    if (_editing) {
        EndEdit();
        return;
    }
    if (scene) {
        const auto layout = LayoutInterface(*scene);
        // The layout is walked from its end, and a button whose Click returns false is passed over
        // for the next tagged one.
        for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
            if (!it->object->CompareTag(engine::BACK_TAG)) continue;
            if (auto* button = it->object->GetComponent<engine::Button>(); button && button->Click()) return;
        }
    }
    if (engine::Platform::QuitOffered()) _quit = true;
}

void InputRouter::EndEdit() {
    // The pointer is taken before the reference is cleared, so the field's own EndEdit runs with
    // no edit in progress here. It may be null, and text input is still stopped.
    engine::TextInput* field = _editing.Get();
    _editing.Reset();
    SDL_StopTextInput();
    if (field) field->EndEdit();
}

void InputRouter::Step(float dt) {
    if (auto* field = _editing.Get(); field && (!field->IsActiveAndEnabled() || field->Object().IsDestroying())) EndEdit();
    // Covers a reference that emptied by itself, where EndEdit was not called and SDL would go on
    // taking text.
    if (!_editing && SDL_IsTextInputActive()) SDL_StopTextInput();
    // A step of 0.07 seconds takes off 0.2, so a stroke lasts about five such steps.
    for (auto& f : _fading) f.alpha -= dt / INK_FADE_SECONDS;
    std::erase_if(_fading, [](const Fading& f) { return f.alpha <= 0.f; });
}

// Reading clears the request, so several F12 presses between two reads yield one screenshot.
bool InputRouter::TakeScreenshotRequest() {
    const bool r = _screenshot;
    _screenshot = false;
    return r;
}

std::vector<SceneRenderer::InkStroke> InputRouter::Ink() const {
    std::vector<SceneRenderer::InkStroke> out;
    for (const auto& f : _fading) out.push_back({f.points, f.alpha});
    // The touch layer's recorded trace (what the stroke detector judges) with the finger's
    // latest position; the raw positions until the layer has seen the finger.
    for (const auto& [id, points] : _drawing) {
        if (const engine::Finger* f = engine::TouchInput::FindFinger(id)) {
            std::vector<glm::vec2> trace = f->RecordedPoints();
            // The list has at least one point, because Down starts it with the touch position.
            trace.push_back(points.back());
            out.push_back({std::move(trace), 1.f});
        } else {
            out.push_back({points, 1.f});
        }
    }
    return out;
}

// With several buttons held, the one with the lowest finger id is returned; entries for text
// fields or vanished buttons are passed over.
const engine::Button* InputRouter::PressedButton() const {
    for (const auto& [id, held] : _held)
        if (auto* b = held.button.Get()) return b;
    return nullptr;
}

}  // namespace app
