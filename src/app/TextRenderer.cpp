#include "app/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/ColorBytes.h"

namespace app {
namespace {
constexpr float STEP = 1.08f;  // render sizes above SMALL go up in steps of 8 %
constexpr int SMALL = 28;

// Text up to SMALL is set at whole pixel sizes: rendered at that size, it is drawn unscaled.
float DrawnSize(float pixelSize) {
    return pixelSize <= static_cast<float>(SMALL) ? std::max(1.f, std::round(pixelSize)) : pixelSize;
}

std::vector<std::string> SplitKeepingSpaces(const std::string& s) {
    // Words with their following spaces; a newline is its own token.
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '\n') {
            if (!cur.empty()) out.push_back(cur);
            out.emplace_back("\n");
            cur.clear();
            continue;
        }
        if (c != ' ' && !cur.empty() && cur.back() == ' ') {
            out.push_back(cur);
            cur.clear();
        }
        cur += c;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

std::vector<std::uint32_t> TextRenderer::Outline(const std::vector<std::uint32_t>& letters, int w, int h, float reach,
                                                 int margin) {
    // Each copy is the letters moved by the same amount at every pixel, so its whole-pixel shift
    // and its filter's weights are found once. The coverage lies on a clear border wide enough
    // for every copy's samples.
    const int border = margin + static_cast<int>(std::ceil(reach)) + 1;
    const int cw = w + 2 * border, ch = h + 2 * border;
    std::vector<float> coverage(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch), 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coverage[static_cast<std::size_t>(y + border) * static_cast<std::size_t>(cw) + (x + border)] =
                static_cast<float>(letters[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x] >> 24) /
                255.f;
    const int ow = w + 2 * margin, oh = h + 2 * margin;
    std::vector<float> uncovered(static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh), 1.f);
    constexpr float EIGHTH = 3.14159265f * 0.25f;
    for (int i = 0; i < 8; ++i) {
        const float a = EIGHTH * static_cast<float>(i);
        // A copy moved by (dx, dy) covers a pixel as the letters cover the point (dx, dy) back
        // from it, filtered between pixel centres as a texture drawn at a sub-pixel offset is.
        const float sx = -reach * std::cos(a), sy = -reach * std::sin(a);
        const float fx = std::floor(sx), fy = std::floor(sy);
        const float tx = sx - fx, ty = sy - fy;
        const int left = static_cast<int>(fx) - margin + border, top = static_cast<int>(fy) - margin + border;
        for (int y = 0; y < oh; ++y) {
            const float* above =
                coverage.data() + static_cast<std::size_t>(y + top) * static_cast<std::size_t>(cw) + left;
            const float* below = above + cw;
            float* row = uncovered.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(ow);
            for (int x = 0; x < ow; ++x)
                row[x] *= 1.f - ((above[x] * (1.f - tx) + above[x + 1] * tx) * (1.f - ty) +
                                 (below[x] * (1.f - tx) + below[x + 1] * tx) * ty);
        }
    }
    std::vector<std::uint32_t> out(uncovered.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint32_t>(std::lround((1.f - uncovered[i]) * 255.f)) << 24 | 0x00FFFFFFu;
    return out;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, TextureAtlas& atlas, const std::filesystem::path& folder)
    : _renderer(renderer), _atlas(atlas) {
    for (const bool bold : {false, true}) {
        const std::filesystem::path file = folder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        std::ifstream in(file, std::ios::binary);
        std::vector<char>& bytes = _fontFiles[bold];
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || bytes.empty()) throw std::runtime_error("font not found: " + file.string());
        for (Face& face : _faces[bold]) {
            face.font.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 24));
            if (!face.font) throw std::runtime_error("cannot open font " + file.string() + ": " + TTF_GetError());
            TTF_SetFontHinting(face.font.get(), TTF_HINTING_LIGHT);
            face.size = 24;
            // A face's first glyph does the hinter's and the shaper's set-up: here, not in a frame.
            int w = 0, h = 0;
            TTF_SizeUTF8(face.font.get(), "Ag 1", &w, &h);
        }
    }
}

TextRenderer::~TextRenderer() {
    for (auto& [key, t] : _textures) SDL_DestroyTexture(t.own);
}

TTF_Font* TextRenderer::Font(bool bold, int size) {
    Face* pick = &_faces[bold][0];
    for (Face& face : _faces[bold]) {
        if (face.size == size) {
            pick = &face;
            break;
        }
        if (face.lastUsed < pick->lastUsed) pick = &face;
    }
    if (pick->size != size) {
        if (TTF_SetFontSize(pick->font.get(), size) != 0)
            throw std::runtime_error("cannot set the font to " + std::to_string(size) + " px: " + TTF_GetError());
        pick->size = size;
    }
    pick->lastUsed = ++_fontUses;
    return pick->font.get();
}

int TextRenderer::LineSkip(bool bold, int size) {
    const auto key = std::make_pair(bold, size);
    auto it = _lineSkips.find(key);
    if (it == _lineSkips.end()) it = _lineSkips.emplace(key, TTF_FontLineSkip(Font(bold, size))).first;
    return it->second;
}

int TextRenderer::RenderSize(float pixelSize) const {
    const float px = std::clamp(pixelSize, 4.f, 420.f);
    if (px <= SMALL) return static_cast<int>(std::lround(px));
    // Round up to the next step, so text is scaled down (sharp) rather than up.
    const float steps = std::ceil(std::log(px / SMALL) / std::log(STEP) - 1e-3f);
    return static_cast<int>(std::lround(SMALL * std::pow(STEP, steps)));
}

const TextRenderer::Laid& TextRenderer::Layout(const std::string& text, float wrapWidth, const Style& style) {
    // The sizes go into the key as their bytes: formatting two floats as decimals for every
    // label drawn cost more than the lookup.
    std::string key(style.bold ? "b" : "r");
    key += style.rich ? 'R' : 'p';
    key.append(reinterpret_cast<const char*>(&style.pixelSize), sizeof style.pixelSize);
    key.append(reinterpret_cast<const char*>(&wrapWidth), sizeof wrapWidth);
    key += text;
    auto it = _layouts.find(key);
    if (it == _layouts.end()) {
        Laid laid;
        laid.lines = Lay(text, wrapWidth, style, laid.lineHeight);
        it = _layouts.emplace(std::move(key), std::move(laid)).first;
    }
    it->second.lastUsed = _frame;
    return it->second;
}

std::vector<TextRenderer::Line> TextRenderer::Lay(const std::string& text, float wrapWidth, const Style& style,
                                                  float& lineHeight) {
    const int size = RenderSize(style.pixelSize);
    const float scale = style.pixelSize / static_cast<float>(size);
    lineHeight = static_cast<float>(LineSkip(style.bold, size)) * scale;
    std::vector<Line> lines(1);
    auto measure = [&](const std::string& s, bool bold) { return static_cast<float>(Width(s, bold, size)) * scale; };
    for (const TextRun& run : RichText::Parse(text, style.rich, style.bold)) {
        for (const std::string& word : SplitKeepingSpaces(run.text)) {
            if (word == "\n") {
                lines.emplace_back();
                continue;
            }
            const float w = measure(word, run.bold);
            const float trimmed = measure(TrimRight(word), run.bold);
            Line& line = lines.back();
            if (!line.pieces.empty() && wrapWidth > 0.f && line.width + trimmed > wrapWidth) lines.emplace_back();
            Line& target = lines.back();
            if (!target.pieces.empty() && target.pieces.back().bold == run.bold && target.pieces.back().color == run.color) {
                target.pieces.back().text += word;
                target.pieces.back().width += w;
            } else {
                target.pieces.push_back({word, run.bold, run.color, w});
            }
            target.width += w;
        }
    }
    // Trailing spaces take no room at the end of a line.
    for (Line& line : lines)
        if (!line.pieces.empty()) {
            Piece& last = line.pieces.back();
            const std::string t = TrimRight(last.text);
            if (t.size() != last.text.size()) {
                const float w = t.empty() ? 0.f : measure(t, last.bold);
                line.width -= last.width - w;
                last.text = t;
                last.width = w;
            }
        }
    return lines;
}

int TextRenderer::Width(const std::string& text, bool bold, int size) {
    std::string key(bold ? "b" : "r");
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key += text;
    auto it = _widths.find(key);
    if (it == _widths.end()) {
        if (_widths.size() >= MAX_WIDTHS) _widths.clear();
        int w = 0, h = 0;
        TTF_SizeUTF8(Font(bold, size), text.c_str(), &w, &h);
        it = _widths.emplace(std::move(key), w).first;
    }
    return it->second;
}

const TextRenderer::Cached* TextRenderer::Texture(const std::string& text, bool bold, int size, Look look) {
    if (text.empty()) return nullptr;
    std::string key(bold ? "b" : "r");
    key += std::to_string(size);
    if (look.kind != Look::LETTERS) {
        key += look.kind == Look::SHADOW ? 's' : 'o';
        key += std::to_string(look.reach);
    }
    key += ':';
    key += text;
    auto it = _textures.find(key);
    if (it != _textures.end() && !it->second.own && !_atlas.Holds(it->second.placed)) {
        _textures.erase(it);  // its atlas page was emptied
        it = _textures.end();
    }
    if (it == _textures.end()) {
        // A shadow in its own colour is a spare: drawn from the letters tinted, it looks the same.
        if (look.kind == Look::SHADOW) {
            const Cached* tinted = Texture(text, bold, size, {});
            if (!tinted || !_atlas.RoomToSpare(tinted->region.size.x, tinted->region.size.y)) return nullptr;
        }
        const Rendered* letters = Render(text, bold, size);
        if (!letters) return nullptr;
        Cached entry;
        int w = letters->w, h = letters->h;
        std::vector<std::uint32_t> px;  // a shadow's or an outline's
        if (look.kind == Look::OUTLINE) {
            entry.margin = static_cast<int>(std::ceil(static_cast<float>(look.reach) / 4.f)) + 1;
            px = Outline(letters->px, w, h, static_cast<float>(look.reach) / 4.f, entry.margin);
            w += 2 * entry.margin;
            h += 2 * entry.margin;
        } else if (look.kind == Look::SHADOW) {
            px = letters->px;
        }
        // Shadows and outlines hold their colour, so at full strength they are drawn untinted
        // (the software renderer blends those fastest); multiplied as a tint would be.
        if (look.kind != Look::LETTERS) {
            const glm::vec4 ink = look.kind == Look::SHADOW ? SHADOW_COLOR : glm::vec4(OUTLINE_COLOR, 1.f);
            const auto channel = [](float v) { return static_cast<std::uint32_t>(ColorByte(v)); };
            const std::uint32_t rgb = (channel(ink.r) << 16) | (channel(ink.g) << 8) | channel(ink.b);
            for (std::uint32_t& p : px) p = ((p >> 24) * channel(ink.a) / 255u) << 24 | rgb;
        }
        const std::uint32_t* pixels = look.kind == Look::LETTERS ? letters->px.data() : px.data();
        if (!_atlas.Place(pixels, w, h, entry.region, entry.placed, look.kind == Look::SHADOW)) {
            if (look.kind == Look::SHADOW) return nullptr;
            entry.own = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!entry.own) return nullptr;
            SDL_UpdateTexture(entry.own, nullptr, pixels, w * 4);
            SDL_SetTextureBlendMode(entry.own, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.own, SDL_ScaleModeLinear);
            entry.region = {entry.own, {0.f, 0.f}, {1.f, 1.f}, {w, h}};
        }
        it = _textures.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = _frame;
    return &it->second;
}

const TextRenderer::Rendered* TextRenderer::Render(const std::string& text, bool bold, int size) {
    Rendered& r = _rendered;
    if (!r.px.empty() && r.text == text && r.bold == bold && r.size == size) return &r;
    r.px.clear();
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(Font(bold, size), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* surface = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? rendered
                               : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (surface != rendered) SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
    r.text = text;
    r.bold = bold;
    r.size = size;
    r.w = surface->w;
    r.h = surface->h;
    // Rows packed tightly for the atlas.
    r.px.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    SDL_LockSurface(surface);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(r.px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(r.w),
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, static_cast<std::size_t>(r.w) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return r.px.empty() ? nullptr : &r;
}

glm::vec2 TextRenderer::Measure(const std::string& text, float wrapWidth, const Style& given) {
    Style style = given;
    style.pixelSize = DrawnSize(given.pixelSize);
    const Laid& laid = Layout(text, wrapWidth, style);
    float w = 0.f;
    for (const Line& l : laid.lines) w = std::max(w, l.width);
    return {w, laid.lineHeight * static_cast<float>(laid.lines.size())};
}

glm::vec2 TextRenderer::Draw(DrawList& list, const std::string& text, glm::vec2 center, glm::vec2 box,
                             const Style& given, float angleDegrees) {
    if (text.empty() || given.color.a <= 0.004f || !(given.pixelSize >= 1.f)) return {0, 0};
    Style style = given;
    style.pixelSize = DrawnSize(given.pixelSize);
    const Laid* laid = &Layout(text, 0.f, style);
    const float lineHeight = laid->lineHeight;
    // A box one line high keeps its text on one line, made smaller when it is too wide;
    // a taller box wraps its text at its width.
    if (box.x > 0.f && laid->lines.size() == 1 && laid->lines.front().width > box.x) {
        if (box.y > 0.f && box.y < 1.6f * lineHeight) {
            Style smaller = style;
            smaller.pixelSize = std::max(style.pixelSize * box.x / laid->lines.front().width, style.pixelSize * 0.4f);
            return Draw(list, text, center, {box.x, 0.f}, smaller, angleDegrees);
        }
    }
    if (box.x > 0.f) laid = &Layout(text, box.x, style);
    const std::vector<Line>& lines = laid->lines;
    const int size = RenderSize(style.pixelSize);
    const float scale = style.pixelSize / static_cast<float>(size);
    const float total = lineHeight * static_cast<float>(lines.size());
    const float luminance = 0.3f * style.color.r + 0.59f * style.color.g + 0.11f * style.color.b;
    const bool shadow = style.shadow && luminance > 0.45f;
    const float shadowOffset = std::max(1.f, style.pixelSize * 0.06f);
    // The outline's reach, in quarters of a texture pixel.
    const Look outline{Look::OUTLINE, static_cast<int>(std::lround(4.f * shadowOffset / scale))};
    // Calls the piece's drawing at each piece's top left, line by line.
    auto eachPiece = [&](const auto& draw) {
        float y = center.y - total * 0.5f;
        for (const Line& line : lines) {
            float x = center.x - line.width * 0.5f;
            if (style.align == engine::TextAlign::Left) x = center.x - box.x * 0.5f;
            if (style.align == engine::TextAlign::Right) x = center.x + box.x * 0.5f - line.width;
            for (const Piece& p : line.pieces) {
                draw(p, glm::vec2(x, y));
                x += p.width;
            }
            y += lineHeight;
        }
    };
    // A piece's texture of the look put with its top left at `at`, faded by `alpha`; false
    // when there is no such texture.
    auto put = [&](const Piece& p, Look look, glm::vec4 col, glm::vec2 at) {
        const float inked = look.kind == Look::SHADOW ? SHADOW_COLOR.a : 1.f;
        if (std::lround(std::clamp(col.a * inked, 0.f, 1.f) * 63.f) == 0) return true;  // faded out
        const Cached* t = Texture(p.text, p.bold, size, look);
        if (!t) return false;
        at -= glm::vec2(static_cast<float>(t->margin)) * scale;
        const glm::vec2 extent = glm::vec2(t->region.size) * scale;
        if (angleDegrees == 0.f) {
            list.AddRect(at, extent, t->region, col);
        } else {
            list.AddQuad(DrawList::TurnedRect(at, extent, center, angleDegrees), t->region, col, SDL_BLENDMODE_BLEND);
        }
        return true;
    };
    // The outline goes under the whole text, so no piece's rim covers its neighbour's letters.
    if (style.outline && outline.reach > 0)
        eachPiece([&](const Piece& p, glm::vec2 at) { put(p, outline, {1.f, 1.f, 1.f, style.color.a}, at); });
    eachPiece([&](const Piece& p, glm::vec2 at) {
        const glm::vec4 c = p.color ? glm::vec4(glm::vec3(*p.color), p.color->a * style.color.a) : style.color;
        // Large text (often growing in a tween) keeps to one texture for the letters and shadow.
        const glm::vec2 drop{shadowOffset * 0.4f, shadowOffset};
        if (shadow && !(size <= SMALL && put(p, {Look::SHADOW}, {1.f, 1.f, 1.f, c.a}, at + drop)))
            put(p, {}, {glm::vec3(SHADOW_COLOR), SHADOW_COLOR.a * c.a}, at + drop);
        put(p, {}, c, at);
    });
    float widest = 0.f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return {widest, total};
}

void TextRenderer::EndFrame() {
    ++_frame;
    for (auto it = _layouts.begin(); it != _layouts.end();)
        it = it->second.lastUsed < _frame - 1 ? _layouts.erase(it) : std::next(it);
    if (_textures.size() < 600) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsed > 30) {
            SDL_DestroyTexture(it->second.own);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
