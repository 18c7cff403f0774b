/*
 * Draws one frame: the sky and solids of the world, its effects, labels and lines, then the
 * interface canvases and last the overlay. Draw is the entry point and sets the viewport, the
 * mapping and the white region that the other methods rely on. These append to _list, often
 * through _batch, and Draw submits the list at the end, so the order of adding decides what lies
 * on top. Additive glows wait in _lights until DrawLights puts them over their layer. _effects
 * keeps an effect's seed and trail from frame to frame.
 */
#include "app/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/ColorBytes.h"
#include "app/ParticleArt.h"
#include "app/PixelCentres.h"
#include "app/SpriteCache.h"
#include "app/TextFit.h"
#include "app/TextRenderer.h"
#include "platform/core/Time.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/Button.h"
#include "platform/presentation/CameraSystem.h"
#include "platform/presentation/Canvas.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/LineStrip.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/TextInput.h"
#include "platform/presentation/TextLabel.h"
#include "platform/presentation/UIRect.h"

namespace app {
namespace {
constexpr float PI = 3.14159265f;
constexpr float WORLD_UNITS_PER_FONT_UNIT = 0.005f;  // world labels and lines: 200 units per world unit
constexpr double TRAIL_SECONDS = 0.35;

// A part of a region: `from` and `to` in 0..1 of its width and height.
TextureRegion Part(const TextureRegion& r, glm::vec2 from, glm::vec2 to) {
    TextureRegion out = r;
    // Both corners are measured within r: a region from 0.2 to 0.6 cut from 0.5 to 1 gives 0.4 to
    // 0.6. The size field keeps the whole region's size.
    out.uv0 = glm::mix(r.uv0, r.uv1, from);
    out.uv1 = glm::mix(r.uv0, r.uv1, to);
    return out;
}

// Turns counterclockwise where y points up: (1, 0) by 90 degrees gives (0, 1). Callers working in
// pixels, where y points down, flip y around this call.
glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float c = std::cos(degrees * PI / 180.f), s = std::sin(degrees * PI / 180.f);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec4 Mul(glm::vec4 a, glm::vec4 b) { return a * b; }

// A failed query counts as not being the software renderer.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

float MaxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

// Members are initialised in the order the class declares them, so _softwareRenderer has to be
// declared before _shapes, which reads it.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextRenderer& text, SpriteCache& sprites)
    : _renderer(renderer),
      _text(text),
      _sprites(sprites),
      _softwareRenderer(IsSoftware(renderer)),
      _layer(renderer),
      _shapes(sprites.Atlas(), _softwareRenderer) {}

// Scales, turns, then flips y, since local coordinates point up and pixels down: with centre (100,
// 100), 2 pixels per unit and no angle, (10, 5) lands on (120, 90).
glm::vec2 SceneRenderer::LocalToPixels(const Frame& f, glm::vec2 local) {
    const glm::vec2 r = Rotate(local * f.pxPerUnit, f.angleDegrees);
    return {f.center.x + r.x, f.center.y - r.y};
}

// Hands the gathered triangles to the list under one texture and blend mode and empties the batch.
// Shapes that need another mode or texture must not share a batch, so callers flush in between.
void SceneRenderer::Flush(TriangleBatch& batch, SDL_BlendMode mode, SDL_Texture* texture) {
    _list.Add(batch, {texture, mode});
    batch.Clear();
}

void SceneRenderer::DrawShape(TriangleBatch& batch) {
    _shapes.Draw(_list, batch);
    batch.Clear();
}

void SceneRenderer::Draw(const engine::Scene* scene, const GameViewport& box, float unscaledDelta,
                         const Overlay& overlay) {
    // Dates the effects seen in this frame; see Remember.
    ++_frame;
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    // Without bars nothing is cleared, as the sky or backdrop covers the whole output anyway.
    if (box.origin != glm::ivec2(0) || box.size != glm::ivec2(outW, outH)) {  // bars to paint
        const SDL_Color bars = ToSdl(LETTERBOX);
        SDL_SetRenderDrawColor(_renderer, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(_renderer);
    }
    const SDL_Rect view{box.origin.x, box.origin.y, box.size.x, box.size.y};
    SDL_RenderSetViewport(_renderer, &view);
    // SDL takes the clip rectangle relative to the viewport, so it starts at 0, 0 and not at the
    // box's origin.
    const SDL_Rect clip{0, 0, box.size.x, box.size.y};
    SDL_RenderSetClipRect(_renderer, &clip);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    const glm::vec2 size(box.size);
    _mapping = box.Mapping();
    // Emptied first so that no region from an earlier frame lingers.
    _white = {};
    _sprites.White(_white);
    _list.SetWhite(_white);
    _layerCalls = 0;
    if (!scene) DrawBackdrop(size);
    if (scene) {
        DrawWorld(*scene, size, unscaledDelta);  // the sky, or the backdrop without one
        const float ppu = _mapping.PixelsPerUnit();
        // The raised lines below hold pointers into this layout, so it must stay unchanged until
        // the last canvas is done.
        const auto layout = LayoutInterface(*scene, _mapping);
        // Lines with a sorting order above 0 draw over the rest of their canvas, in that order.
        std::vector<std::pair<int, const UiPlacement*>> raised;
        auto drawRaised = [&] {
            // A stable sort, so lines of equal order keep their layout order.
            std::stable_sort(raised.begin(), raised.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [order, p] : raised)
                DrawLines(*p->object, Frame{_mapping.ToPixels(p->center), p->scale * ppu, p->angleDegrees, ppu});
            raised.clear();
        };
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const UiPlacement& p = layout[i];
            const Frame f{_mapping.ToPixels(p.center), p.scale * ppu, p.angleDegrees, ppu};
            DrawElement(*p.object, f, overlay);
            if (const int order = LineOrder(*p.object); order > 0) raised.emplace_back(order, &p);
            // True for the last element of a canvas. Its glows and then its raised lines go on
            // here, before the next canvas is drawn over them; waiting longer would put them on
            // top of that canvas.
            if (i + 1 == layout.size() || layout[i + 1].canvas != p.canvas) {
                DrawLights();
                drawRaised();
            }
        }
    }
    DrawOverlay(overlay);
    _triangles = _list.Triangles();
    _drawCalls = _list.Submit(_renderer);
    _shapes.EndFrame();
    // Forget effects that are gone.
    for (auto it = _effects.begin(); it != _effects.end();)
        it = (it->second.token.expired() || _frame - it->second.lastSeen > 2) ? _effects.erase(it) : std::next(it);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderSetViewport(_renderer, nullptr);
}

void SceneRenderer::DrawBackdrop(glm::vec2 size) { DrawGradient(size, BACKDROP_TOP, BACKDROP_BOTTOM); }

void SceneRenderer::DrawGradient(glm::vec2 size, glm::vec4 top, glm::vec4 bottom) {
    // Drawn without blending, since it is the bottom layer and replaces whatever was there.
    if (TextureRegion r; _sprites.Gradient(glm::ivec2(size), top, bottom, r))
        _list.AddRect({0.f, 0.f}, size, r, glm::vec4(1.f), SDL_BLENDMODE_NONE);
}

void SceneRenderer::DrawGlow(glm::vec2 center, float radius, glm::vec4 color, bool additive) {
    // Glows under half a pixel in radius or nearly transparent would not show, so they cost
    // nothing.
    if (radius < 0.5f || color.a <= 0.01f) return;
    if (const auto glow = _sprites.Glow(radius, color, additive))
        _list.AddRect(center - glow->extent * 0.5f, glow->extent, glow->region, color,
                      additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

// --- the world ---

void SceneRenderer::DrawSolids() {
    // Solids that hide what is behind them are drawn without blending (the software renderer's
    // costliest part); see-through ones blend. Both stay untextured, in the sorted order. A few
    // solids between see-through shapes blend along with them, which looks the same and keeps
    // the world to a few calls.
    const auto& triangles = _world.Triangles();
    // Both arrays run parallel to the triangles: entry i describes triangle i.
    _solidColors.resize(triangles.size());
    _blends.assign(triangles.size(), 0);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        _solidColors[i] = ToSdl(triangles[i].color);
        _blends[i] = _solidColors[i].a < 255;
    }
    constexpr std::size_t SHORT_RUN = 256;
    // The triangle count stands for "none seen yet"; as no index reaches it, the test below fails
    // until a first see-through triangle has been met.
    for (std::size_t i = 0, lastSeeThrough = triangles.size(); i < triangles.size(); ++i) {
        if (!_blends[i]) continue;
        // With see-through triangles at 10 and 15, entries 10 to 14 are marked, so the solids 11
        // to 14 blend too. A gap of 300 is over the limit and stays unblended, where the saving
        // outweighs the extra calls.
        if (lastSeeThrough < i && i - lastSeeThrough <= SHORT_RUN)
            std::fill(_blends.begin() + static_cast<std::ptrdiff_t>(lastSeeThrough),
                      _blends.begin() + static_cast<std::ptrdiff_t>(i), 1);
        lastSeeThrough = i;
    }
    // The order is kept, as later triangles cover earlier ones. Triangles without a pixel centre
    // are dropped here, except for the software renderer.
    for (std::size_t k = 0; k < triangles.size(); ++k)
        if (_softwareRenderer || HoldsAPixelCentre(triangles[k].p))
            _list.AddSolid(triangles[k].p, _solidColors[k], _blends[k] ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void SceneRenderer::DrawWorld(const engine::Scene& scene, glm::vec2 size, float unscaledDelta) {
    engine::VirtualCamera* live = engine::CameraSystem::Live(scene);
    if (!live) {
        // Without a live camera there is no projection, and the world's objects are not drawn.
        _camera.reset();
        DrawBackdrop(size);
        return;
    }
    const auto pose = engine::CameraSystem::Advance(live, unscaledDelta);
    // Built anew for this frame's pose and view size; everything below that places something in
    // the world goes through it.
    _camera.emplace(pose, size);
    _world.Collect(scene, *_camera);
    glm::vec4 top = BACKDROP_TOP, bottom = BACKDROP_BOTTOM;
    if (const auto& sky = _world.SkyColor()) {
        // The sky all round, not only where the scene's sky picture stands: deeper overhead,
        // paler towards the horizon.
        top = {glm::vec3(*sky) * 0.82f, 1.f};
        // A sky channel of 0.5 gives 0.41 at the top and 0.625 at the bottom.
        bottom = {glm::mix(glm::vec3(*sky), glm::vec3(1.f), 0.25f), 1.f};
    }
    // The sky and the solids that stand still come from the world layer when it can stand for
    // them (drawn into it again first when they changed); the rest is drawn over it.
    const WorldLayer::Plan& plan =
        _layer.Prepare({pose, glm::ivec2(size), top, bottom}, _world.Pieces(), _world.Bounds());
    bool layered = plan.use;
    // The world is the first thing drawn in a frame, so at this point the list has been given
    // nothing that does not belong in the layer. The gradient and the held solids go in, and
    // Redraw takes them from there.
    if (plan.redraw) {
        DrawGradient(size, top, bottom);
        _world.Emit(plan.held, true);
        DrawSolids();
        const int calls = _layer.Redraw(_list);
        // A negative count means the layer could not be drawn. The frame then goes the direct way
        // below, with gradient and solids drawn as if there were no layer.
        layered = calls >= 0;
        _layerCalls = std::max(calls, 0);
        _list.SetWhite(_white);
    }
    if (layered) {
        // The layer already contains the gradient, so it replaces it and needs no blending.
        _list.AddRect({0.f, 0.f}, size, _layer.Region(), glm::vec4(1.f), SDL_BLENDMODE_NONE);
    } else {
        DrawGradient(size, top, bottom);
    }
    if (layered)
        _world.Emit(plan.held, false);
    else
        _world.Emit({}, false);
    // With the layer this draws the solids it does not hold; without it nothing is held back.
    DrawSolids();

    std::vector<WorldItem> items;
    for (auto& root : scene.Roots()) CollectWorld(*root, items);
    // Kept in a member because the items below point into it; it must not change before they are
    // drawn.
    _worldCanvases = LayoutWorldCanvases(scene);
    for (const auto& layout : _worldCanvases)
        items.push_back({_camera->Depth(layout.canvas->Position()), 3, &layout});
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    // From far to near, so that see-through things blend over what lies behind them. Items at
    // equal depth keep the order in which they were collected.
    for (const WorldItem& item : items) {
        // Leaves out what lies behind the camera or too close to it to be projected.
        if (item.depth < CameraProjection::NEAR_PLANE) continue;
        // The kind tells which type the untyped pointer has: 0 an effect, 1 a label, 2 a line, 3 a
        // canvas layout. The numbers must match those given where the items are pushed, or the
        // cast reads the wrong type.
        switch (item.kind) {
            case 0: DrawWorldParticles(*static_cast<const engine::ParticleEffect*>(item.what)); break;
            case 1: DrawWorldLabel(*static_cast<const engine::TextLabel*>(item.what)); break;
            case 2: DrawWorldLine(*static_cast<const engine::LineStrip*>(item.what)); break;
            default: DrawWorldCanvas(*static_cast<const WorldCanvasLayout*>(item.what)); break;
        }
    }
    // The world's glows go on now, so the interface drawn next covers them.
    DrawLights();
}

void SceneRenderer::DrawLights() {
    for (const Light& l : _lights) DrawGlow(l.at, l.radius, l.color, true);
    // Emptied so that the next layer does not repeat these glows.
    _lights.clear();
}

void SceneRenderer::CollectWorld(const engine::SceneObject& o, std::vector<WorldItem>& items) {
    // Returning here leaves out the children too, so an inactive object hides all below it.
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    if (o.GetComponent<engine::Canvas>()) return;  // interface: drawn by the canvas passes
    const std::size_t first = items.size();
    for (auto* fx : o.GetComponents<engine::ParticleEffect>())
        if (fx->Enabled()) items.push_back({0.f, 0, fx});
    for (auto* label : o.GetComponents<engine::TextLabel>())
        if (label->Enabled() && label->worldSpace) items.push_back({0.f, 1, label});
    for (auto* line : o.GetComponents<engine::LineStrip>())
        if (line->Enabled() && !line->uiSpace) items.push_back({0.f, 2, line});
    if (items.size() > first) {  // only objects that draw something are placed
        const float depth = _camera->Depth(o.Position());
        // The items were pushed with a depth of 0 and get their real one here, worked out once per
        // object.
        for (std::size_t i = first; i < items.size(); ++i) items[i].depth = depth;
    }
    // Children follow after the depths are filled in, so their items get their own depth and not
    // the parent's.
    for (auto& c : o.Children()) CollectWorld(*c, items);
}

SceneRenderer::EffectMemory& SceneRenderer::Remember(const engine::ParticleEffect& fx, glm::vec3 position) {
    // Keyed by the effect's address, which a new effect can reuse after the old one is destroyed.
    EffectMemory& m = _effects[&fx];
    // The expired life token reveals a reused address, and the entry starts over with a new seed
    // and an empty trail. A seed of 0 marks an entry just created by the lookup.
    if (m.token.expired() || m.seed == 0) {
        m = EffectMemory{};
        m.token = fx.LifeToken();
        m.seed = ParticleArt::Mix(_nextSeed++, 0x51u);
        // Since 0 means "not set up", a hash that happens to be 0 is replaced; otherwise the
        // effect would be set up again on each call.
        if (m.seed == 0) m.seed = 1;
    }
    // Draw forgets an entry once it has gone unseen for more than two frames, so an effect that
    // was hidden for a while comes back with a new seed.
    m.lastSeen = _frame;
    const double now = engine::Time::RunningTime();
    // A point is added when the effect has moved, so one at rest does not pile up points.
    if (m.trail.empty() || glm::length(m.trail.back().second - position) > 1e-4f) m.trail.emplace_back(now, position);
    while (!m.trail.empty() && now - m.trail.front().first > TRAIL_SECONDS) m.trail.pop_front();
    return m;
}

// Shared by world and interface effects. The callers' place and placeTrail turn an offset or a
// remembered position into pixels and set k, the pixels per unit, or return false when the point
// cannot be shown. Blended glows go first, then the plain shapes, then the coin pictures; additive
// glows are left to DrawLights.
void SceneRenderer::DrawParticles(const engine::ParticleEffect& fx, EffectMemory& memory,
                                  const std::function<bool(glm::vec3, glm::vec2&, float&)>& place,
                                  const std::function<bool(glm::vec3, glm::vec2&, float&)>& placeTrail,
                                  float unitScale) {
    ParticleLook look{fx.look, fx.color, fx.size * unitScale, fx.duration, fx.loop, fx.rate};
    const auto particles = ParticleArt::At(look, fx.Age(), memory.seed);
    std::vector<std::pair<glm::vec2, Particle>> coins;
    struct GlowSpot {
        glm::vec2 at;
        float radius;
        glm::vec4 color;
        bool additive;
    };
    std::vector<GlowSpot> glows;
    // A trail: a ribbon of glows through where the effect has been.
    if (fx.look == "trail" && memory.trail.size() > 1 && fx.IsEmitting()) {
        const double now = engine::Time::RunningTime();
        for (std::size_t i = 0; i + 1 < memory.trail.size(); ++i) {
            glm::vec2 a, b;
            float ka = 0, kb = 0;
            if (!placeTrail(memory.trail[i].second, a, ka) || !placeTrail(memory.trail[i + 1].second, b, kb)) continue;
            // Runs from 0 for a fresh point to 1 for one about to be dropped; radius and alpha
            // shrink with it, so the tail thins out and fades.
            const float age = static_cast<float>((now - memory.trail[i].first) / TRAIL_SECONDS);
            const float r = look.size * ka * (0.8f - 0.6f * age);
            const float len = glm::length(b - a);
            // Glows sit half a radius apart, but at least a pixel: a stretch of 30 pixels with
            // radius 10 takes 6. The upper limit bounds the cost of a sudden long jump.
            const int steps = std::clamp(static_cast<int>(len / std::max(r * 0.5f, 1.f)), 1, 24);
            for (int s = 0; s < steps; ++s) {
                // The end point b is left out, as the next stretch starts there; lighting it twice
                // would show as a bright spot.
                const glm::vec2 p = glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps));
                glows.push_back({p, r, glm::vec4(glm::vec3(fx.color), fx.color.a * 0.2f * (1.f - age)), true});
            }
        }
    }
    for (const Particle& p : particles) {
        glm::vec2 px;
        float k = 0;
        if (!place(p.offset, px, k)) continue;
        const float r = p.radius * k;
        if (r < 0.3f) continue;
        switch (p.shape) {
            case Particle::Shape::Dot:  // a spark: a bright core in a small halo
                _batch.AddDisc(px, r * 0.55f, glm::vec4(glm::mix(glm::vec3(p.color), glm::vec3(1.f), 0.5f), p.color.a));
                glows.push_back({px, r * 1.7f, glm::vec4(glm::vec3(p.color), p.color.a * 0.55f), true});
                break;
            case Particle::Shape::Glow: glows.push_back({px, r, p.color, true}); break;
            case Particle::Shape::Star:
                _batch.AddStar(px, r, p.angleDegrees, 5, p.color);
                glows.push_back({px, r * 1.6f, glm::vec4(glm::vec3(p.color), p.color.a * 0.4f), true});
                break;
            case Particle::Shape::Chip:
                // The cosine of twice the angle varies the height between 30 and 100 percent while
                // the chip turns, so it seems to flip over: at 45 degrees it is at its thinnest.
                _batch.AddRect(px, {r * 1.6f, r * (0.3f + 0.7f * std::abs(std::cos(p.angleDegrees * PI / 90.f)))},
                               p.angleDegrees, p.color);
                break;
            case Particle::Shape::Puff: glows.push_back({px, r, p.color, false}); break;
            case Particle::Shape::Coin: coins.emplace_back(px, p); coins.back().second.radius = r; break;
        }
    }
    // Blended glows, the smoke puffs, go under the shapes gathered in _batch, so they are added
    // before the flush.
    for (const GlowSpot& g : glows)
        if (!g.additive) DrawGlow(g.at, g.radius, g.color, false);
    Flush(_batch, SDL_BLENDMODE_BLEND);
    // Light adds up in any order: the glows of a layer's effects go on together at its end.
    for (const GlowSpot& g : glows)
        if (g.additive) _lights.push_back({g.at, g.radius, g.color});
    for (const auto& [px, p] : coins) {
        TextureRegion r;
        if (!_sprites.Get("ui/coin", {p.radius * 2, p.radius * 2}, r)) continue;
        // The angle narrows the coin instead of tilting it, as if it spun about its upright axis:
        // full width at 0 degrees, 35 percent at 90.
        const float squash = 0.35f + 0.65f * std::abs(std::cos(p.angleDegrees * PI / 180.f));
        _list.AddRect({px.x - p.radius * squash, px.y - p.radius}, {p.radius * 2 * squash, p.radius * 2}, r, p.color);
    }
}

void SceneRenderer::DrawWorldParticles(const engine::ParticleEffect& fx) {
    const engine::SceneObject& o = fx.Object();
    const glm::vec3 origin = o.Position();
    EffectMemory& memory = Remember(fx, origin);
    const CameraProjection& cam = *_camera;
    // One factor for all directions, taken from the largest axis, keeps particles round under an
    // uneven scale.
    const float scale = MaxAbs(o.LossyScale());
    const glm::vec3 up{0.f, 1.f, 0.f};
    auto place = [&](glm::vec3 offset, glm::vec2& px, float& k) {
        // Sideways and depth follow the camera while height follows the world's up, so the effect
        // faces the viewer and smoke still rises upright.
        const glm::vec3 at = origin + cam.Right() * offset.x * scale + up * offset.y * scale + cam.Forward() * offset.z * scale;
        const auto s = cam.Project(at);
        if (!s) return false;
        px = glm::vec2(*s);
        k = cam.PixelsPerUnitAt(s->z) * scale;
        return true;
    };
    // Trail points are remembered as world positions, so neither the origin nor the scale is
    // applied to where they lie.
    auto placeTrail = [&](glm::vec3 at, glm::vec2& px, float& k) {
        const auto s = cam.Project(at);
        if (!s) return false;
        px = glm::vec2(*s);
        k = cam.PixelsPerUnitAt(s->z) * scale;
        return true;
    };
    DrawParticles(fx, memory, place, placeTrail, 1.f);
}

void SceneRenderer::DrawWorldLabel(const engine::TextLabel& label) {
    const engine::SceneObject& o = label.Object();
    const auto s = _camera->Project(o.Position());
    if (!s) return;
    // Font size 40 is 0.2 world units; at scale 1 and 100 pixels per unit that makes text 20
    // pixels high.
    const float px = label.fontSize * WORLD_UNITS_PER_FONT_UNIT * std::abs(o.LossyScale().y) * _camera->PixelsPerUnitAt(s->z);
    if (px < 2.f) return;
    TextRenderer::Style style;
    style.pixelSize = px;
    style.color = label.color;
    style.bold = label.bold;
    style.rich = label.richText;
    _text.Draw(_list, label.text, glm::vec2(*s), {0.f, 0.f}, style);
}

void SceneRenderer::DrawWorldLine(const engine::LineStrip& line) {
    const glm::mat4 m = line.Object().LocalToWorld();
    std::vector<glm::vec2> points;
    float widthPx = 0.f;
    for (const glm::vec3& v : line.Vertices()) {
        const auto s = _camera->Project(glm::vec3(m * glm::vec4(v, 1.f)));
        // A point that cannot be projected is dropped, and the line joins its neighbours directly.
        if (!s) continue;
        points.emplace_back(*s);
        // The polyline has a single width, so the point nearest the camera, with the largest
        // scale, decides it.
        widthPx = std::max(widthPx, line.width * WORLD_UNITS_PER_FONT_UNIT * _camera->PixelsPerUnitAt(s->z));
    }
    _batch.AddPolyline(points, std::max(widthPx, 1.f), line.color);
    Flush(_batch, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::DrawWorldCanvas(const WorldCanvasLayout& layout) {
    const float canvasScale = MaxAbs(layout.canvas->LossyScale());
    for (const UiPlacement& p : layout.items) {
        const auto s = _camera->Project(p.object->Position());
        if (!s) continue;
        const float ppu = _camera->PixelsPerUnitAt(s->z);
        const glm::vec3 ls = p.object->LossyScale();
        // An element is placed and scaled by the depth of its own position. The last value, the
        // pixels of one canvas unit, comes from the canvas and not from the element, so line
        // widths ignore the element's own scale.
        const Frame f{glm::vec2(*s), glm::vec2(ls.x, ls.y) * ppu, p.angleDegrees, canvasScale * ppu};
        // An empty overlay: no button here shows as pressed and no field as being edited.
        DrawElement(*p.object, f, Overlay{});
    }
}

// --- the interface ---

void SceneRenderer::DrawElement(const engine::SceneObject& o, const Frame& f, const Overlay& overlay) {
    // What the object holds, in one pass over its components (the first of each kind, as
    // GetComponent finds it): each type test costs, and the interface has a hundred objects.
    const engine::Image* image = nullptr;
    const engine::TextLabel* label = nullptr;
    const engine::TextInput* input = nullptr;
    bool lines = false, effects = false;
    for (const auto& c : o.Components()) {
        const engine::Component* part = c.get();
        if (part->IsDestroying()) continue;
        // The assignment inside the test is meant: it keeps the first match and moves on to the
        // next component, while a failed cast leaves the pointer null for later ones.
        if (!image && (image = engine::ComponentCast<engine::Image>(part))) continue;
        if (!label && (label = engine::ComponentCast<engine::TextLabel>(part))) continue;
        if (!input && (input = engine::ComponentCast<engine::TextInput>(part))) continue;
        if (!lines &&
            (engine::ComponentCast<engine::LineStrip>(part) || engine::ComponentCast<engine::StrokeShape>(part))) {
            lines = true;
            continue;
        }
        effects = effects || engine::ComponentCast<engine::ParticleEffect>(part);
    }
    // The order from here on is the order on screen: picture, label, field text, lines, effects.
    if (image && image->Enabled()) DrawImage(*image, o, f, overlay);
    if (label && label->Enabled()) DrawLabel(*label, o, f, overlay);
    if (input && input->Enabled()) {
        // A label on the field or on a direct child already shows the typed text through
        // DrawLabel; drawing it here as well would double it.
        bool hasLabel = label != nullptr;
        for (auto& c : o.Children()) hasLabel = hasLabel || c->GetComponent<engine::TextLabel>();
        if (!hasLabel) DrawFieldText(*input, o, f, overlay);
    }
    // Lines with a positive order are left to Draw, which adds them after the rest of the canvas.
    if (lines && LineOrder(o) <= 0) DrawLines(o, f);
    if (effects)
        for (auto* fx : o.GetComponents<engine::ParticleEffect>())
            if (fx->Enabled()) DrawUiParticles(*fx, f);
}

// Gives 0, the ordinary order, when there is no line strip or it is disabled.
int SceneRenderer::LineOrder(const engine::SceneObject& o) {
    const auto* line = o.GetComponent<engine::LineStrip>();
    return line && line->Enabled() ? line->sortingOrder : 0;
}

void SceneRenderer::DrawLines(const engine::SceneObject& o, const Frame& f) {
    // A rune's shape is drawn as the rune guide; a line strip beside it only lends its order.
    if (auto* shape = o.GetComponent<engine::StrokeShape>(); shape && shape->Enabled()) {
        DrawStrokeGuide(*shape, o.GetComponent<engine::LineStrip>(), f);
        return;
    }
    for (auto* line : o.GetComponents<engine::LineStrip>())
        if (line->Enabled()) DrawUiLine(*line, f);
}

void SceneRenderer::DrawImage(const engine::Image& image, const engine::SceneObject& o, const Frame& f,
                              const Overlay& overlay) {
    const auto* rect = o.GetComponent<engine::UIRect>();
    glm::vec2 units = rect ? rect->size : image.sprite.size;
    if (image.preserveAspect && image.sprite.size.x > 0.f && image.sprite.size.y > 0.f) {
        // The smaller ratio makes the picture fit both ways: a 200 by 100 sprite in a 100 by 100
        // rectangle gets 0.5 and is drawn 100 by 50.
        const float k = std::min(units.x / image.sprite.size.x, units.y / image.sprite.size.y);
        units = image.sprite.size * k;
    }
    // A negative scale means mirroring, not a negative size; the sign is used again when the quad
    // is added.
    const glm::vec2 px = glm::abs(units * f.pxPerUnit);
    if (px.x < 0.5f || px.y < 0.5f) return;
    glm::vec4 color = image.color;
    if (const auto* button = o.GetComponent<engine::Button>()) {
        if (!button->interactable) color = Mul(color, {0.7f, 0.7f, 0.72f, 0.8f});
        else if (button == overlay.pressed) color = Mul(color, {0.8f, 0.8f, 0.8f, 1.f});
    }
    if (color.a <= 0.004f) return;
    const float fill = std::clamp(image.fillAmount, 0.f, 1.f);
    if (image.fillMethod != engine::FillMethod::None && fill <= 0.f) return;
    TextureRegion region;
    // Only the software renderer blends a tinted picture slower than an untinted one; elsewhere
    // the tint is free and a baked copy would only take room in the page.
    const bool pictured = image.sprite && (_softwareRenderer ? _sprites.Get(image.sprite.name, px, color, region)
                                                             : _sprites.Get(image.sprite.name, px, region));
    if (image.fillMethod == engine::FillMethod::Radial && fill < 1.f) {
        // Without a picture the white region takes its place, so the plain colour goes through the
        // same code. A full radial fill does not come here and is drawn as an ordinary image.
        DrawRadialFill(pictured ? region : _white, f, px, fill, color);
        return;
    }
    const glm::vec2 tex = pictured ? glm::vec2(region.size) : glm::vec2(1.f);
    glm::vec2 topLeft = f.center - px * 0.5f, extent = px;
    // The filled part, in whole texture pixels as the picture was cut before.
    glm::vec2 from{0.f}, to{1.f};
    if (image.fillMethod == engine::FillMethod::Horizontal && fill < 1.f) {
        // At least one texel, so the part is never empty: 64 texels at a fill of 0.3 give 19. The
        // extent on screen follows the exact fill, so the bar still grows smoothly.
        to.x = std::max(1.f, std::round(tex.x * fill)) / tex.x;
        extent.x = px.x * fill;
    } else if (image.fillMethod == engine::FillMethod::Vertical && fill < 1.f) {
        from.y = 1.f - std::max(1.f, std::round(tex.y * fill)) / tex.y;
        extent.y = px.y * fill;
        // The fill rises from the bottom edge, which stays in place: at 100 pixels high and a fill
        // of 0.25, the part starts 25 pixels below the centre.
        topLeft.y = f.center.y + px.y * 0.5f - extent.y;
    }
    if (!pictured) {
        _batch.AddRect(topLeft + extent * 0.5f, extent, f.angleDegrees, color);
        Flush(_batch, SDL_BLENDMODE_BLEND);
        return;
    }
    const TextureRegion part = Part(region, from, to);
    // Upright and unmirrored pictures, the common case, can go in as plain rectangles.
    if (f.angleDegrees == 0.f && f.pxPerUnit.x >= 0 && f.pxPerUnit.y >= 0) {
        _list.AddRect(topLeft, extent, part, color);
    } else {
        // Turned about the element's centre and not the part's, so a partly filled picture stays
        // where the full one would be.
        _list.AddQuad(DrawList::TurnedRect(topLeft, extent, f.center, f.angleDegrees), part, color, SDL_BLENDMODE_BLEND,
                      f.pxPerUnit.x < 0, f.pxPerUnit.y < 0);
    }
}

void SceneRenderer::DrawRadialFill(const TextureRegion& region, const Frame& f, glm::vec2 px, float fill,
                                   glm::vec4 color) {
    // A clock hand sweeping clockwise from the top, the rim following the rectangle. Quarters
    // the hand has passed are rectangles of the picture (the software renderer copies those,
    // at its own size on whole pixels); the quarter it is in is the one or two triangles it
    // has swept. In the picture's own pixels, y down, from its top left.
    glm::vec2 topLeft = f.center - px * 0.5f, size = px, pivot = size * 0.5f;
    if (glm::ivec2(glm::round(px)) == region.size) {
        topLeft = glm::round(topLeft);
        size = glm::vec2(region.size);
        // A whole-pixel pivot keeps the quarters on whole pixels: a width of 25 is split into 12
        // and 13.
        pivot = glm::floor(size * 0.5f);
    }
    const auto toScreen = [&](glm::vec2 local) {
        // Local y points down but Rotate expects it to point up, so y is flipped on the way in and
        // again on the way out.
        const glm::vec2 r = Rotate({local.x - size.x * 0.5f, size.y * 0.5f - local.y}, f.angleDegrees);
        const glm::vec2 center = topLeft + size * 0.5f;
        return glm::vec2(center.x + r.x, center.y - r.y);
    };
    // On whole texels of the texture (of a power-of-two side, so exactly), as the software
    // renderer finds a rectangle's texels.
    const glm::vec2 texture = glm::round(glm::vec2(region.size) / (region.uv1 - region.uv0));
    // A 64 pixel region that spans 0.0625 of the texture means a side of 1024; a uv0 of 0.25 then
    // starts at texel 256.
    const glm::vec2 first = glm::round(region.uv0 * texture);
    const auto uvAt = [&](glm::vec2 local) { return (first + local * glm::vec2(region.size) / size) / texture; };
    // Where each quarter starts (on the rim, clockwise from the top) and its outer corner.
    const glm::vec2 start[5] = {{pivot.x, 0.f}, {size.x, pivot.y}, {pivot.x, size.y}, {0.f, pivot.y}, {pivot.x, 0.f}};
    const glm::vec2 corner[4] = {{size.x, 0.f}, size, {0.f, size.y}, {0.f, 0.f}};
    const float sweep = 2.f * PI * fill;
    // At a fill of 0.6 the hand stands at 216 degrees: quarters 0 and 1 are whole rectangles,
    // quarter 2 is partly swept, and the loop ends before quarter 3.
    for (int q = 0; q < 4; ++q) {
        const float from = 0.5f * PI * static_cast<float>(q);
        if (sweep <= from) break;
        if (sweep >= from + 0.5f * PI) {
            // The quarter is the rectangle between the pivot and its outer corner; which of them
            // is upper left depends on the quarter, so the two are sorted.
            const glm::vec2 lo = glm::min(pivot, corner[q]), hi = glm::max(pivot, corner[q]);
            TextureRegion part = region;
            part.uv0 = uvAt(lo);
            part.uv1 = uvAt(hi);
            _list.AddQuad({toScreen(lo), toScreen({hi.x, lo.y}), toScreen(hi), toScreen({lo.x, hi.y})}, part, color,
                          SDL_BLENDMODE_BLEND);
            continue;
        }
        // The hand meets the rim where the nearer side stops it; past the quarter's corner
        // when that side is the second one the quarter's rim runs along.
        const glm::vec2 dir{std::sin(sweep), -std::cos(sweep)};
        // The distance from the pivot to the side the hand points at, across and down. The pivot
        // need not be the exact middle, so the two halves can differ.
        const float toX = dir.x > 0.f ? size.x - pivot.x : pivot.x, toY = dir.y > 0.f ? size.y - pivot.y : pivot.y;
        // How far along dir the hand reaches that side. A hand that runs parallel to it never
        // does, and the huge value lets the other side win.
        const float kx = std::abs(dir.x) > 1e-6f ? toX / std::abs(dir.x) : 1e9f;
        const float ky = std::abs(dir.y) > 1e-6f ? toY / std::abs(dir.y) : 1e9f;
        // Even quarters begin on the top or bottom side, odd ones on the right or left. In a
        // square, a hand at 30 degrees still ends on the top side and needs one triangle; at 60
        // degrees it ends on the right side, so the corner joins the rim and there are two.
        const bool firstSideStopsIt = (q % 2 == 0) == (ky <= kx);
        glm::vec2 rim[3] = {start[q]};
        std::size_t rimPoints = 1;
        if (!firstSideStopsIt) rim[rimPoints++] = corner[q];
        rim[rimPoints++] = pivot + dir * std::min(kx, ky);
        const auto vertex = [&](glm::vec2 local) { return _batch.AddVertex({toScreen(local), color, uvAt(local)}); };
        const int centre = vertex(pivot);
        int last = vertex(rim[0]);
        // A fan around the pivot, with neighbouring triangles sharing a vertex.
        for (std::size_t i = 1; i < rimPoints; ++i) {
            const int next = vertex(rim[i]);
            _batch.AddTriangle(centre, last, next);
            last = next;
        }
    }
    // The fan samples the region's own texture, so it cannot wait in the batch with untextured
    // shapes.
    Flush(_batch, SDL_BLENDMODE_BLEND, region.texture);
}

void SceneRenderer::DrawLabel(const engine::TextLabel& label, const engine::SceneObject& o, const Frame& f,
                              const Overlay& overlay) {
    std::string text = label.text;
    glm::vec4 color = label.color;
    // The label of a text field shows what is typed (or the field's hint while it is empty).
    const engine::TextInput* field = o.GetComponent<engine::TextInput>();
    // The label may sit on the field itself or be its direct child.
    if (!field && o.Parent()) field = o.Parent()->GetComponent<engine::TextInput>();
    if (field) {
        const bool editing = field == overlay.editing;
        text = field->text;
        if (text.empty() && !editing) {
            text = field->placeholder;
            color.a *= 0.5f;
        }
        if (editing && overlay.caretOn) text += "|";
        else if (editing) text += " ";
    }
    if (text.empty()) return;
    const auto* rect = o.GetComponent<engine::UIRect>();
    const glm::vec2 box = rect ? glm::abs(rect->size * f.pxPerUnit) : glm::vec2(0.f);
    TextRenderer::Style style;
    style.pixelSize = label.fontSize * FONT_SCALE * std::abs(f.pxPerUnit.y);
    style.color = color;
    style.bold = label.bold;
    // Typed text is never read for tags, so a typed <b> stays visible.
    style.rich = label.richText && !field;
    style.align = label.align;
    style.outline = label.outlined;
    if (style.pixelSize < 2.f) return;
    if (label.fitOneLine) {
        // May change both the text and its size. It has to run before the selection is measured,
        // or the band would not match the text drawn on it.
        TextFit fit = TextFit::OneLine(_text, text, box.x, style);
        text = std::move(fit.text);
        style.pixelSize = fit.pixelSize;
    }
    if (field && field->allSelected && field == overlay.editing)
        DrawSelection(f.center, _text.Measure(text, 0.f, style) + glm::vec2(style.pixelSize * 0.2f, 0.f));
    _text.Draw(_list, text, f.center, box, style, f.angleDegrees);
}

// The selected text of a field on a light-blue band, so typing visibly replaces it.
void SceneRenderer::DrawSelection(glm::vec2 center, glm::vec2 size) {
    _batch.AddRect(center, size, 0.f, {0.55f, 0.75f, 1.f, 0.9f});
    Flush(_batch, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::DrawFieldText(const engine::TextInput& input, const engine::SceneObject& o, const Frame& f,
                                  const Overlay& overlay) {
    const auto* rect = o.GetComponent<engine::UIRect>();
    if (!rect) return;
    const bool editing = &input == overlay.editing;
    std::string text = input.text;
    glm::vec4 color{0.16f, 0.12f, 0.26f, 1.f};
    if (text.empty() && !editing) {
        text = input.placeholder;
        color.a = 0.5f;
    }
    if (editing && overlay.caretOn) text += "|";
    TextRenderer::Style style;
    // The text takes its size from the field's height: 80 units high gives text of 36 units.
    style.pixelSize = rect->size.y * 0.45f * std::abs(f.pxPerUnit.y);
    style.color = color;
    style.rich = false;
    _text.Draw(_list, text, f.center, glm::abs(rect->size * f.pxPerUnit), style, f.angleDegrees);
}

void SceneRenderer::DrawStrokeGuide(const engine::StrokeShape& shape, const engine::LineStrip* style, const Frame& f) {
    const auto& points = *shape.Points();
    if (points.size() < 2) return;
    std::vector<glm::vec2> px;
    px.reserve(points.size());
    for (const glm::vec2& p : points) px.push_back(LocalToPixels(f, p));
    const float unit = f.unitPx;
    // A soft halo, the line itself (the line strip's width and colour when there is one), and
    // the start marked so the way to draw it shows.
    const float core = (style && style->width > 0.f ? style->width : 22.f) * unit;
    const glm::vec4 color = style ? style->color : glm::vec4(1.f, 0.96f, 0.85f, 0.95f);
    _batch.AddPolyline(px, core * 2.1f, {color.r, color.g * 0.9f, color.b * 0.6f, 0.22f * color.a});
    _batch.AddPolyline(px, core, color);
    _batch.AddDisc(px.front(), 24.f * unit, {0.35f, 0.9f, 0.45f, 1.f});
    _batch.AddRing(px.front(), 24.f * unit, 30.f * unit, {1.f, 1.f, 1.f, 0.9f});
    // An arrow head at the end, pointing the way the stroke goes.
    const glm::vec2 end = px.back();
    glm::vec2 dir{0.f};
    // Walks back from the end to the first point more than 4 units away. The last points can lie
    // almost on top of each other, and a direction taken from them would be erratic. If the whole
    // stroke is shorter than that, dir stays zero and no arrow is drawn.
    for (std::size_t i = px.size() - 1; i-- > 0;) {
        if (glm::length(end - px[i]) > 4.f * unit) {
            dir = glm::normalize(end - px[i]);
            break;
        }
    }
    if (glm::length(dir) > 0.f) {
        // At right angles to dir, for the two rear corners. With unit 1 the tip lies 27.2 pixels
        // ahead of the end, and the rear corners 17 behind it and 23.8 to either side.
        const glm::vec2 n{-dir.y, dir.x};
        const float s = 34.f * unit;
        _batch.AddTriangle(end + dir * s * 0.8f, end - dir * s * 0.5f + n * s * 0.7f, end - dir * s * 0.5f - n * s * 0.7f,
                           {1.f, 0.55f, 0.25f, 1.f});
    }
    DrawShape(_batch);
}

void SceneRenderer::DrawUiLine(const engine::LineStrip& line, const Frame& f) {
    if (line.VertexCount() < 1) return;
    std::vector<glm::vec2> px;
    px.reserve(line.Vertices().size());
    for (const glm::vec3& v : line.Vertices()) px.push_back(LocalToPixels(f, glm::vec2(v)));
    // At least one pixel wide, so thin lines do not vanish in a small window.
    _batch.AddPolyline(px, std::max(line.width * f.unitPx, 1.f), line.color);
    DrawShape(_batch);
}

void SceneRenderer::DrawUiParticles(const engine::ParticleEffect& fx, const Frame& f) {
    const float scale = std::max(std::abs(f.pxPerUnit.x), std::abs(f.pxPerUnit.y));
    // The trail is remembered in canvas units and turned back into pixels when drawn, so it stays
    // in place when the window changes size.
    const glm::vec2 canvas = _mapping.ToCanvas(f.center);
    EffectMemory& memory = Remember(fx, glm::vec3(canvas, 0.f));
    // Interface effects are sized in canvas units.
    auto place = [&](glm::vec3 offset, glm::vec2& px, float& k) {
        px = {f.center.x + offset.x * scale, f.center.y - offset.y * scale};
        k = scale;
        return true;
    };
    auto placeTrail = [&](glm::vec3 at, glm::vec2& px, float& k) {
        px = _mapping.ToPixels(glm::vec2(at));
        k = scale;
        return true;
    };
    DrawParticles(fx, memory, place, placeTrail, 1.f);
}

void SceneRenderer::DrawOverlay(const Overlay& overlay) {
    const float ppu = _mapping.PixelsPerUnit();
    for (const InkStroke& s : overlay.ink) {
        if (s.points.empty() || s.alpha <= 0.f) continue;
        // A wide additive halo under a thinner, brighter core. The two blend differently, so they
        // are gathered in separate batches and flushed one after the other.
        _glow.AddPolyline(s.points, 40.f * ppu, {0.85f, 0.45f, 1.f, 0.35f * s.alpha});
        Flush(_glow, SDL_BLENDMODE_ADD);
        _batch.AddPolyline(s.points, 16.f * ppu, {1.f, 0.92f, 1.f, 0.95f * s.alpha});
        Flush(_batch, SDL_BLENDMODE_BLEND);
    }
    if (!overlay.notice.empty() && overlay.noticeAlpha > 0.f) {
        const glm::vec2 center = _mapping.ToPixels({0.f, 620.f});
        TextRenderer::Style style;
        style.pixelSize = 38.f * ppu;
        style.color = {1.f, 1.f, 1.f, overlay.noticeAlpha};
        const glm::vec2 box{940.f * ppu, 0.f};
        // Measured before anything is drawn, because the panel goes under the text yet needs its
        // height. The panel leaves 20 units on either side of the text's box and 30 above and
        // below the text.
        const glm::vec2 measured = _text.Measure(overlay.notice, box.x, style);
        const glm::vec2 panel{980.f * ppu, measured.y + 60.f * ppu};
        if (TextureRegion r; _sprites.Get("ui/panel", panel, r))
            _list.AddRect(center - panel * 0.5f, panel, r, {0.16f, 0.1f, 0.27f, 0.92f * overlay.noticeAlpha});
        _text.Draw(_list, overlay.notice, center, box, style);
    }
}

}  // namespace app
