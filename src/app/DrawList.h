#pragma once

#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "app/TextureAtlas.h"
#include "app/TriangleBatch.h"

namespace app {

// One frame's drawing as a single vertex stream: each piece is added with its material (a
// texture, or none, and a blend mode), pieces in a row with the same material share one run,
// and Submit draws every run with one geometry call, in the order added.
class DrawList {
public:
    struct Material {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool operator==(const Material& o) const { return texture == o.texture && blend == o.blend; }
    };

    void Clear();
    // A white texel: untextured pieces that blend are drawn with it, so they join the runs of
    // the pictures and text around them. Solid pieces without blending stay untextured.
    void SetWhite(const TextureRegion& white) { _white = white; }
    // The batch's triangles (colours straight, uvs into the material's texture). Untextured
    // ones that blend are drawn with the white texel unless kept apart (large solids draw
    // faster untextured on the software renderer).
    void Add(const TriangleBatch& batch, const Material& material, bool joinPictures = true);
    // An untextured triangle of one colour (corners in pixels), drawn as given, as the world's
    // solids are (some thousand a frame, so it is kept short and inline).
    void AddSolid(const glm::vec2 (&corners)[3], SDL_Color color, SDL_BlendMode blend) {
        const int base = Start({nullptr, blend});
        for (const glm::vec2& p : corners) _vertices.push_back({{p.x, p.y}, color, {0.f, 0.f}});
        for (int i = 0; i < 3; ++i) _indices.push_back(base + i);
        _runs.back().count += 3;
    }
    // A picture on a quad: corners in pixels clockwise from the top left, the region's corners
    // matched to them (flip by giving them in another order), tinted by the colour.
    using Corners = std::array<glm::vec2, 4>;
    void AddQuad(const Corners& corners, const TextureRegion& region, glm::vec4 color, SDL_BlendMode blend,
                 bool flipX = false, bool flipY = false);
    // An upright rectangle of the region (the common case); at the region's own size, rounded,
    // it is put on whole pixels.
    void AddRect(glm::vec2 topLeft, glm::vec2 size, const TextureRegion& region, glm::vec4 color,
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

    // The corners of an upright rectangle turned counter-clockwise (as seen) about a pivot.
    static Corners TurnedRect(glm::vec2 topLeft, glm::vec2 size, glm::vec2 pivot, float degrees);

    // Draws the runs; returns the number of geometry calls.
    int Submit(SDL_Renderer* renderer);
    int RunCount() const { return static_cast<int>(_runs.size()); }
    std::size_t Triangles() const { return _indices.size() / 3; }

private:
    // A run's vertices lie together, and its indices count from its first vertex, so each call
    // hands the renderer only the run's own vertices.
    struct Run {
        Material material;
        int firstIndex, count;
        int firstVertex;
    };
    // Makes the last run one of the material; returns the run's index of the next vertex added.
    int Start(const Material& material) {
        if (_runs.empty() || !(_runs.back().material == material)) StartRun(material);
        return static_cast<int>(_vertices.size()) - _runs.back().firstVertex;
    }
    void StartRun(const Material& material);

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Run> _runs;
    TextureRegion _white;
};

}  // namespace app
