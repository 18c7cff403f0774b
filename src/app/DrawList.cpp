/*
 * Collects a frame's triangles in shared vertex and index buffers and replays them as SDL geometry
 * calls. Each adding method first calls Start for a base index, then pushes vertices and indices
 * and raises the last run's count. Submit walks the runs in order and then empties everything, the
 * white texel included, so SetWhite is needed again before the next frame's pieces can join.
 */
#include "app/DrawList.h"

#include <algorithm>
#include <cmath>

#include "app/ColorBytes.h"

namespace app {

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

// The run opens empty at the current ends of both buffers; its count grows as pieces are added.
void DrawList::StartRun(const Material& material) {
    _runs.push_back({material, static_cast<int>(_indices.size()), 0, static_cast<int>(_vertices.size())});
}

void DrawList::Add(const TriangleBatch& batch, const Material& material, bool joinPictures) {
    if (batch.Empty()) return;
    const bool whiten = joinPictures && !material.texture && material.blend != SDL_BLENDMODE_NONE && _white.texture;
    // Every vertex samples the middle of the white region, so filtering does not reach its edges.
    const glm::vec2 middle = (_white.uv0 + _white.uv1) * 0.5f;
    // Start must run before any vertex is pushed, since it derives the base from the buffer's
    // present size.
    const int base = Start(whiten ? Material{_white.texture, material.blend} : material);
    for (const auto& v : batch.Vertices()) {
        const glm::vec2 uv = whiten ? middle : v.uv;
        _vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {uv.x, uv.y}});
    }
    for (int i : batch.Indices()) _indices.push_back(base + i);
    _runs.back().count += static_cast<int>(batch.Indices().size());
}

void DrawList::AddQuad(const Corners& corners, const TextureRegion& region, glm::vec4 color, SDL_BlendMode blend,
                       bool flipX, bool flipY) {
    const SDL_Color c = ToSdl(color);
    // Alpha is tested after rounding to 8 bits, so anything below about 0.002 is skipped, whatever
    // the blend mode.
    if (c.a == 0) return;
    const float u0 = flipX ? region.uv1.x : region.uv0.x, u1 = flipX ? region.uv0.x : region.uv1.x;
    const float v0 = flipY ? region.uv1.y : region.uv0.y, v1 = flipY ? region.uv0.y : region.uv1.y;
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int base = Start({region.texture, blend});
    for (int i = 0; i < 4; ++i) _vertices.push_back({{corners[i].x, corners[i].y}, c, {uv[i].x, uv[i].y}});
    // Both triangles share the diagonal from corner 0 to 2: with base 4 the indices are 4 5 6 and
    // 4 6 7.
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    _runs.back().count += 6;
}

void DrawList::AddRect(glm::vec2 topLeft, glm::vec2 size, const TextureRegion& region, glm::vec4 color,
                       SDL_BlendMode blend) {
    // A picture drawn at its own size lands on whole pixels: it is copied texel for texel.
    if (glm::ivec2(glm::round(size)) == region.size) {
        topLeft = glm::round(topLeft);
        size = glm::vec2(region.size);
    }
    AddQuad({topLeft, topLeft + glm::vec2(size.x, 0.f), topLeft + size, topLeft + glm::vec2(0.f, size.y)}, region,
            color, blend);
}

DrawList::Corners DrawList::TurnedRect(glm::vec2 topLeft, glm::vec2 size, glm::vec2 pivot, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    auto turn = [&](glm::vec2 p) {
        const glm::vec2 d = p - pivot;  // y down: turning counter-clockwise as seen
        // At 90 degrees an offset of (1, 0) becomes (0, -1), which is straight up on the screen.
        return pivot + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    };
    return {turn(topLeft), turn(topLeft + glm::vec2(size.x, 0.f)), turn(topLeft + size),
            turn(topLeft + glm::vec2(0.f, size.y))};
}

int DrawList::Submit(SDL_Renderer* renderer) {
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        const Run& run = _runs[i];
        // A run stores no vertex count: it ends where the next one begins, or at the end of the
        // buffer.
        const int vertexEnd = i + 1 < _runs.size() ? _runs[i + 1].firstVertex : static_cast<int>(_vertices.size());
        if (run.material.texture) {
            SDL_SetTextureColorMod(run.material.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(run.material.texture, 255);
            SDL_SetTextureBlendMode(run.material.texture, run.material.blend);
        } else {
            // Without a texture, SDL takes the blend mode from the renderer's draw state.
            SDL_SetRenderDrawBlendMode(renderer, run.material.blend);
        }
        SDL_RenderGeometry(renderer, run.material.texture, _vertices.data() + run.firstVertex,
                           vertexEnd - run.firstVertex, _indices.data() + run.firstIndex, run.count);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The count is read before Clear empties the runs.
    const int calls = static_cast<int>(_runs.size());
    Clear();
    _white = {};
    return calls;
}

}  // namespace app
