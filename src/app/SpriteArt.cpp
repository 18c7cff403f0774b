/*
 * Computes icons and placeholder art pixel by pixel instead of loading them. DrawPicture picks a
 * shading function by name, and Paint calls it for each pixel with coordinates measured from the
 * picture's centre, y upwards, then packs the result. The shading functions mostly describe shapes
 * as signed distances (negative inside), turn them into soft-edged alpha with Cover and stack
 * layers with Over. Where a design varies, it is drawn from a hash of the name, so the same name
 * and size give the same picture again.
 */
#include "app/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/ColorBytes.h"

namespace app {
namespace {
// Straight alpha: the colour isn't multiplied by a.
struct Rgba {
    float r, g, b, a;
};

// Red goes into the lowest byte, so on a little-endian machine the bytes lie in memory as R, G, B,
// A.
std::uint32_t Pack(Rgba c) {
    const auto ch = [](float v) { return static_cast<std::uint32_t>(ColorByte(v)); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

// FNV-1a, relying on unsigned wrap-around. Unlike std::hash its result is fixed by the code, so a
// name keeps its colours from one build or platform to another.
std::uint32_t Hash(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Each step of salt drops four more low bits before the remainder is taken: for h = 43, salt 0
// gives entry 3 and salt 1 gives 43 >> 4 = 2. Two salts can land on the same colour. The shift
// must stay below 32, so salt may be 0 to 7.
Rgba HashColor(std::uint32_t h, int salt) {
    static const Rgba palette[] = {{0.86f, 0.20f, 0.24f, 1}, {0.98f, 0.76f, 0.18f, 1}, {0.18f, 0.55f, 0.86f, 1},
                                   {0.22f, 0.70f, 0.38f, 1}, {0.98f, 0.98f, 0.98f, 1}, {0.52f, 0.28f, 0.75f, 1},
                                   {0.96f, 0.50f, 0.15f, 1}, {0.12f, 0.16f, 0.30f, 1}, {0.40f, 0.80f, 0.85f, 1},
                                   {0.90f, 0.45f, 0.65f, 1}};
    return palette[(h >> (salt * 4)) % 10];
}

// Signed distance to a rounded rectangle of half-size (hx, hy) and corner radius r.
float RoundRect(float x, float y, float hx, float hy, float r) {
    // qx and qy are measured from the centre of the corner's arc. With half-sizes of 10 and r = 2,
    // the point (13, 0) has qx = 5 and qy = -8, which gives 5 - 2 = 3 pixels outside; the centre
    // gives -8 - 2 = -10.
    const float qx = std::abs(x) - hx + r, qy = std::abs(y) - hy + r;
    return std::min(std::max(qx, qy), 0.f) + std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) - r;
}

// Coverage from a signed distance in pixels (soft edge of one pixel).
float Cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// Lays top over under in straight alpha. Both colours are weighted by the share they contribute
// and divided by the joint alpha, so a soft edge over nothing keeps its full colour instead of
// darkening.
Rgba Over(Rgba top, Rgba under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    return {(top.r * top.a + under.r * under.a * (1 - top.a)) / a, (top.g * top.a + under.g * under.a * (1 - top.a)) / a,
            (top.b * top.a + under.b * under.a * (1 - top.a)) / a, a};
}

// Scales the alpha that c already has; it doesn't replace it.
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, c.a * a}; }

using Shader = std::function<Rgba(float x, float y, float w, float h)>;

// Samples at pixel centres: a width of 4 gives x = -1.5, -0.5, 0.5 and 1.5. Rows are stored from
// the top while y points up, so the first row of a height of 4 has y = 1.5.
Picture Paint(int w, int h, const Shader& shade) {
    Picture p{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.rgba[static_cast<std::size_t>(y) * w + x] =
                Pack(shade(static_cast<float>(x) + 0.5f - w * 0.5f, h * 0.5f - (static_cast<float>(y) + 0.5f),
                           static_cast<float>(w), static_cast<float>(h)));
    return p;
}

const Rgba WHITE{1, 1, 1, 1};

Rgba Button(float x, float y, float w, float h) {
    const float r = std::min(w, h) * 0.3f;
    const float d = RoundRect(x, y, w * 0.5f - 1, h * 0.5f - 1, r);
    // Three flat bands: the bottom 30% of the height is darkest and the top quarter is full white.
    // At a height of 100 they change at y = -20 and y = 25.
    const float shade = y < -h * 0.2f ? 0.82f : (y > h * 0.25f ? 1.0f : 0.93f);
    Rgba body{shade, shade, shade, Cover(d)};
    // A line centred 3 pixels inside the edge: full for d from -5 to -1, gone at -6 and 0. It thus
    // ends before the outline, whose soft alpha stays the body's own.
    const float border = Cover(std::abs(d + 3.f) - 2.5f);
    return Over(WithAlpha({0.55f, 0.55f, 0.6f, 1}, border * 0.6f), body);
}

Rgba Panel(float x, float y, float w, float h) {
    const float d = RoundRect(x, y, w * 0.5f - 1, h * 0.5f - 1, std::min(w, h) * 0.08f);
    const float border = Cover(std::abs(d + 5.f) - 4.f);
    return Over(WithAlpha({1, 1, 1, 1}, border * 0.35f), {1, 1, 1, Cover(d)});
}

// The added 1 pulls the rim a pixel inside the picture, which leaves room for its soft edge to
// fade out.
Rgba Circle(float x, float y, float w, float h) { return {1, 1, 1, Cover(std::hypot(x, y) - std::min(w, h) * 0.5f + 1)}; }

Rgba Coin(float x, float y, float w, float h) {
    const float R = std::min(w, h) * 0.5f - 1;
    const float d = std::hypot(x, y);
    Rgba c{1.f, 0.82f, 0.22f, Cover(d - R)};
    if (d < R * 0.72f) c = {0.95f, 0.70f, 0.12f, 1};
    // Comes after the inner disc so that the ring, from 0.66 R to 0.78 R, covers that disc's hard
    // edge at 0.72 R.
    if (std::abs(d - R * 0.72f) < R * 0.06f) c = {1.f, 0.92f, 0.5f, 1};
    // A star-like mark in the middle.
    const float a = std::atan2(y, x);
    // Five lobes: the limit swings between 0.45 R at the tips and 0.135 R in the notches. One tip
    // points right, where the angle is 0.
    if (d < R * 0.45f * (0.65f + 0.35f * std::cos(5 * a))) c = {1.f, 0.93f, 0.55f, 1};
    return c;
}

Rgba Gear(float x, float y, float w, float h) {
    const float R = std::min(w, h) * 0.5f;
    const float d = std::hypot(x, y), a = std::atan2(y, x);
    // The cosine peaks eight times in a turn, giving eight teeth. The threshold of 0.2 makes each
    // tooth a little narrower than the gap after it.
    const float teeth = std::cos(8 * a) > 0.2f ? R * 0.98f : R * 0.78f;
    float cover = Cover(d - teeth);
    // Multiplying coverages keeps what lies in both shapes, here the wheel and everything outside
    // the hole.
    cover *= Cover(R * 0.3f - d);  // the hole in the middle
    return {1, 1, 1, cover};
}

Rgba Check(float x, float y, float w, float h) {
    const float s = std::min(w, h);
    auto seg = [&](float ax, float ay, float bx, float by) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        // The nearest point of the segment as a fraction of its length. Clamping to 0..1 makes
        // points past an end measure to that end, which rounds the stroke's tips.
        const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        return std::hypot(px - t * dx, py - t * dy);
    };
    // The short and the long stroke share the corner at (-0.08 s, -0.25 s), so their union has no
    // gap there.
    const float d = std::min(seg(-0.32f * s, 0.02f * s, -0.08f * s, -0.25f * s), seg(-0.08f * s, -0.25f * s, 0.36f * s, 0.28f * s));
    return {1, 1, 1, Cover(d - s * 0.09f)};
}

Rgba Hand(float x, float y, float w, float h) {
    const float s = std::min(w, h);
    // Adding to a coordinate moves the shape the other way: y + 0.12 s centres the palm below the
    // middle. Taking the smaller of two distances joins the shapes, so the outline below runs
    // round palm and finger as one.
    float d = RoundRect(x, y + s * 0.12f, s * 0.22f, s * 0.22f, s * 0.12f);                // palm
    d = std::min(d, RoundRect(x + s * 0.08f, y - s * 0.22f, s * 0.08f, s * 0.26f, s * 0.08f));  // finger up
    Rgba skin{1.f, 0.86f, 0.72f, Cover(d)};
    const float outline = Cover(std::abs(d + 2.f) - 2.f);
    return Over(WithAlpha({0.3f, 0.2f, 0.15f, 1}, outline), skin);
}

Rgba Pointer(float x, float y, float w, float h) {
    const float s = std::min(w, h) * 0.5f - 1;
    // This sum grows about 1.4 times as fast as the true distance to a slanted side, so the
    // diamond's edge is slightly sharper than a circle's.
    return {1, 1, 1, Cover(std::abs(x) + std::abs(y) - s)};
}

Rgba Note(float x, float y, float w, float h, bool crossed) {
    const float s = std::min(w, h);
    float d = std::hypot(x + s * 0.12f, y + s * 0.22f) - s * 0.14f;
    d = std::min(d, RoundRect(x - s * 0.0f, y + s * 0.02f, s * 0.035f, s * 0.26f, 1));
    d = std::min(d, RoundRect(x + s * 0.1f, y + s * 0.24f, s * 0.12f, s * 0.04f, 1));
    Rgba c{1, 1, 1, Cover(d)};
    // The bar follows x + y = 0, from top left to bottom right, and stops at 0.42 s from the
    // centre. It replaces the pixel at full alpha, so it shows beyond the note too.
    if (crossed && std::abs(x + y) < s * 0.05f && std::hypot(x, y) < s * 0.42f) c = {0.9f, 0.25f, 0.25f, 1};
    return c;
}

Rgba Phone(float x, float y, float w, float h, bool crossed) {
    const float s = std::min(w, h);
    const float d = RoundRect(x, y, s * 0.17f, s * 0.3f, s * 0.05f);
    // The screen area keeps 30% of the body's alpha, so what lies behind shows through it.
    float cover = Cover(d) * (1.f - Cover(RoundRect(x, y, s * 0.12f, s * 0.22f, 1)) * 0.7f);
    // Vibration marks on both sides.
    for (int side = -1; side <= 1; side += 2)
        if (std::abs(x - side * s * 0.3f) < s * 0.025f && std::abs(y) < s * 0.15f) cover = 1;
    Rgba c{1, 1, 1, cover};
    if (crossed && std::abs(x + y) < s * 0.05f && std::hypot(x, y) < s * 0.42f) c = {0.9f, 0.25f, 0.25f, 1};
    return c;
}

Rgba Flag(float x, float y, float w, float h, std::uint32_t seed) {
    // A waving banner: stripes and an emblem of its own.
    const float wave = std::sin((x / w + 0.5f) * 6.28f) * h * 0.04f;
    // Everything below uses yy in place of y, so outline, stripes and emblem bend together.
    const float yy = y - wave;
    const float d = RoundRect(x, yy, w * 0.5f - 2, h * 0.4f, 6);
    if (d > 1) return {0, 0, 0, 0};
    // The three colours come from one seed and may coincide, in which case stripes or emblem can
    // vanish into the cloth.
    const Rgba a = HashColor(seed, 0), b = HashColor(seed, 1), e = HashColor(seed, 2);
    const int style = static_cast<int>((seed >> 12) % 4);
    Rgba c = a;
    // u runs 0 to 1 from left to right, v from the bottom of the cloth to its top.
    const float u = x / w + 0.5f, v = yy / (h * 0.8f) + 0.5f;
    switch (style) {
        // v * 3 cuts the height into bands 0, 1 and 2; the odd one, in the middle, takes colour b.
        case 0: c = (static_cast<int>(v * 3) % 2) ? b : a; break;
        case 1: c = (static_cast<int>(u * 3) % 2) ? b : a; break;
        case 2: c = (u + v > 1.f) ? b : a; break;
        // A cross whose upright stands left of the middle, at 35% of the width.
        default: c = (std::abs(v - 0.5f) < 0.14f || std::abs(u - 0.35f) < 0.08f) ? b : a; break;
    }
    const float R = h * 0.16f, ang = std::atan2(yy, x - w * 0.05f);
    const float rr = std::hypot(x - w * 0.05f, yy);
    const int emblem = static_cast<int>((seed >> 20) % 3);
    // A disc, a five-lobed star or a diamond, all reaching R from a centre slightly right of the
    // middle.
    bool inEmblem = emblem == 0 ? rr < R : emblem == 1 ? rr < R * (0.6f + 0.4f * std::cos(5 * ang)) : std::abs(x - w * 0.05f) + std::abs(yy) < R;
    if (inEmblem) c = e;
    // Set last because the colours picked above bring an alpha of 1 with them, which would leave
    // the outline jagged.
    c.a = Cover(d);
    return c;
}

// A four-pointed star of radius r (an astroid, |x|^0.5 + |y|^0.5 = r^0.5) with a soft glow
// round it, over c.
Rgba Sparkle(float x, float y, float r, Rgba c) {
    // Equals 1 on the outline: at a tip (r, 0), but also at (r / 4, r / 4), which is what pinches
    // the sides in. r must be above zero.
    const float star = std::sqrt(std::abs(x) / r) + std::sqrt(std::abs(y) / r);
    const float px = std::max(1.f, r * 0.08f);
    // The glow is strongest in the middle, at about 0.34, and has faded out where star reaches
    // 1.35.
    c = Over({1.f, 0.95f, 0.75f, std::clamp((1.35f - star) * 0.5f, 0.f, 1.f) * 0.5f}, c);
    // px widens the soft edge with the size. For r = 50 it is 4, and the edge fades while star
    // goes from 0.92 to 1.08.
    return Over({1.f, 0.97f, 0.85f, Cover((star - 1.f) * r / px * 0.5f)}, c);
}

// No flag: the wanderer's banner, a plain silver-blue cloth with a rim and a four-pointed
// star, a sign of its own rather than an empty frame.
Rgba NoFlag(float x, float y, float w, float h) {
    // The same wave and cloth shape as in Flag, so at equal size both have the same outline.
    const float wave = std::sin((x / w + 0.5f) * 6.28f) * h * 0.04f;
    const float yy = y - wave;
    const float d = RoundRect(x, yy, w * 0.5f - 2, h * 0.4f, 6);
    if (d > 1) return {0, 0, 0, 0};
    const float v = std::clamp(yy / (h * 0.8f) + 0.5f, 0.f, 1.f);  // 0 at the bottom
    Rgba c{0.40f + 0.14f * v, 0.43f + 0.14f * v, 0.60f + 0.12f * v, 1.f};
    c = Over({0.86f, 0.88f, 0.96f, Cover(std::abs(d + 4.f) - 1.6f)}, c);
    c = Sparkle(x, yy, h * 0.3f, c);
    c.a = Cover(d);
    return c;
}

// Past the last arena: a deep violet medal with a gold rim and a star, the champion's round.
Rgba ChampionsRound(float x, float y, float w, float h) {
    const float R = std::min(w, h) * 0.5f - 1;
    const float d = std::hypot(x, y) - R;
    Rgba c{0.30f, 0.18f, 0.48f, 1.f};
    // The rim lies between about 0.01 R and 0.13 R inside the edge, scaling with the medal.
    c = Over({1.f, 0.80f, 0.25f, Cover(std::abs(d + R * 0.07f) - R * 0.06f)}, c);
    c = Sparkle(x, y, R * 0.62f, c);
    c.a = Cover(d);
    return c;
}

Rgba ArenaIcon(float x, float y, float w, float h, std::uint32_t seed, const std::string& name) {
    const float R = std::min(w, h) * 0.5f - 2;
    const float d = std::hypot(x, y);
    if (d > R + 1) return {0, 0, 0, 0};
    Rgba sky{0.55f, 0.78f, 0.95f, 1}, ground{0.36f, 0.62f, 0.33f, 1}, prop{0.2f, 0.45f, 0.22f, 1};
    // Case-sensitive, and the first match wins: a name holding both "desert" and "ice" becomes a
    // desert. Parts of longer words count too. Names matching none keep the green landscape,
    // except that one seed value in four turns the hills violet.
    if (name.find("desert") != std::string::npos || name.find("sand") != std::string::npos ||
        name.find("dune") != std::string::npos)
        sky = {0.98f, 0.82f, 0.6f, 1}, ground = {0.89f, 0.76f, 0.5f, 1}, prop = {0.4f, 0.65f, 0.35f, 1};
    else if (name.find("ice") != std::string::npos || name.find("frost") != std::string::npos || name.find("snow") != std::string::npos)
        sky = {0.75f, 0.85f, 0.98f, 1}, ground = {0.9f, 0.95f, 1.f, 1}, prop = {0.55f, 0.75f, 0.92f, 1};
    else if (name.find("volcan") != std::string::npos || name.find("ember") != std::string::npos ||
             name.find("fire") != std::string::npos || name.find("ash") != std::string::npos ||
             name.find("caldera") != std::string::npos)
        sky = {0.45f, 0.25f, 0.25f, 1}, ground = {0.3f, 0.22f, 0.22f, 1}, prop = {0.95f, 0.4f, 0.15f, 1};
    else if ((seed & 3) == 1)
        prop = {0.55f, 0.35f, 0.7f, 1};
    Rgba c = y < -R * 0.15f ? ground : sky;
    // Two hills or trees.
    for (int i = -1; i <= 1; i += 2) {
        const float cx = i * R * 0.4f, base = -R * 0.15f;
        // Each triangle peaks 0.55 R above the horizon and is about 0.39 R wide to either side of
        // its centre at 0.4 R, so the two nearly touch in the middle.
        if (y > base && y < base + R * 0.55f - std::abs(x - cx) * 1.4f) c = prop;
    }
    const float ring = Cover(std::abs(d - R + 3) - 3);
    c = Over({1, 1, 1, ring}, c);
    c.a = Cover(d - R);
    return c;
}

// The hat colour of a portrait: the wizard's own when the name says which, else from the name.
Rgba PortraitHat(const std::string& name, std::uint32_t seed) {
    // Tested from the top, so the first word found decides.
    if (name.find("ember") != std::string::npos) return {0.84f, 0.28f, 0.19f, 1};
    if (name.find("tide") != std::string::npos) return {0.16f, 0.59f, 0.78f, 1};
    if (name.find("thorn") != std::string::npos) return {0.27f, 0.59f, 0.27f, 1};
    if (name.find("storm") != std::string::npos) return {0.47f, 0.35f, 0.78f, 1};
    if (name.find("apprentice") != std::string::npos) return {0.35f, 0.38f, 0.77f, 1};
    return HashColor(seed, 0);
}

// Painted from back to front, each part overwriting the last: backdrop, shoulders, face, hat,
// brim, eyes. Reordering the tests changes what hides what; the brim, for example, has to come
// after the face it crosses.
Rgba CharacterIcon(float x, float y, float w, float h, const Rgba& hat) {
    const float R = std::min(w, h) * 0.5f - 2;
    const float d = std::hypot(x, y);
    Rgba c{0.3f, 0.22f, 0.45f, Cover(d - R)};
    if (d < R && y < -R * 0.2f) c = {0.36f, 0.27f, 0.52f, c.a};  // shoulders of the backdrop
    const float face = std::hypot(x, y + R * 0.2f) - R * 0.38f;
    if (face < 0) c = {0.96f, 0.8f, 0.66f, 1};
    // A cone with its tip at 0.85 R that widens downwards to about 0.44 R on either side, narrower
    // than the brim at 0.62 R.
    if (y > R * 0.05f && y < R * 0.85f && std::abs(x) < (R * 0.85f - y) * 0.55f) c = hat;
    if (std::abs(y - R * 0.08f) < R * 0.06f && std::abs(x) < R * 0.62f) c = hat;
    if (std::hypot(x + R * 0.13f, y + R * 0.16f) < R * 0.06f || std::hypot(x - R * 0.13f, y + R * 0.16f) < R * 0.06f)
        c = {0.1f, 0.1f, 0.15f, 1};
    // Face, hat and eyes set alpha to 1, so the whole is cut to the disc again here.
    c.a = Cover(d - R);
    return c;
}

Rgba Fallback(float x, float y, float w, float h, std::uint32_t seed) {
    Rgba c = HashColor(seed, 0);
    c.a = Cover(RoundRect(x, y, w * 0.5f - 1, h * 0.5f - 1, std::min(w, h) * 0.2f));
    return c;
}

// Case-sensitive, which is why some tests below list both spellings of a word.
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

// Runs from exact names to looser parts of names, and the first match wins, so the order of the
// tests is part of the result. A name that matches nothing still gets a picture: a rounded tile in
// a colour from its hash.
Picture DrawPicture(const std::string& name, int width, int height) {
    // Keeps the pixel array from being empty and limits it to 1024 * 1024 * 4 bytes, 4 MB. The
    // picture may therefore differ in size from what was asked.
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    // The size isn't hashed, so a name keeps its design at any resolution.
    const std::uint32_t seed = Hash(name);
    if (name == "ui/button") return Paint(width, height, Button);
    if (name == "ui/panel") return Paint(width, height, Panel);
    if (name == "ui/circle" || name == "ui/dot") return Paint(width, height, Circle);
    if (name == "ui/coin" || Has(name, "coin")) return Paint(width, height, Coin);
    if (name == "ui/gear") return Paint(width, height, Gear);
    if (name == "ui/check") return Paint(width, height, Check);
    if (name == "ui/hand") return Paint(width, height, Hand);
    if (name == "ui/pointer") return Paint(width, height, Pointer);
    if (name == "ui/music_on" || name == "ui/music_off") {
        const bool off = Has(name, "off");
        return Paint(width, height, [off](float x, float y, float w, float h) { return Note(x, y, w, h, off); });
    }
    if (name == "ui/vibro_on" || name == "ui/vibro_off") {
        const bool off = Has(name, "off");
        return Paint(width, height, [off](float x, float y, float w, float h) { return Phone(x, y, w, h, off); });
    }
    if (name == "ui/champions_round") return Paint(width, height, ChampionsRound);
    if (name == "ui/white") return Paint(width, height, [](float, float, float, float) { return WHITE; });
    if (name == "ui/bar") return Paint(width, height, [](float x, float y, float w, float h) {
        return Rgba{1, 1, 1, Cover(RoundRect(x, y, w * 0.5f - 1, h * 0.5f - 1, std::min(w, h) * 0.45f))};
    });
    // Has to stand before the test for "flag" and "banner", since these names contain those words
    // and would otherwise get a random flag.
    if (Has(name, "noflag") || Has(name, "no_flag") || Has(name, "flag_none") || Has(name, "banner_none"))
        return Paint(width, height, NoFlag);
    if (Has(name, "flag") || Has(name, "banner"))
        return Paint(width, height, [seed](float x, float y, float w, float h) { return Flag(x, y, w, h, seed); });
    if (Has(name, "arena") || Has(name, "location") || Has(name, "Arena") || Has(name, "Location"))
        return Paint(width, height,
                     [seed, name](float x, float y, float w, float h) { return ArenaIcon(x, y, w, h, seed, name); });
    if (Has(name, "portrait") || Has(name, "char") || Has(name, "wizard") || Has(name, "Char") || Has(name, "Wizard")) {
        // Looked up once here, so the name isn't searched again for each pixel.
        const Rgba hat = PortraitHat(name, seed);
        return Paint(width, height, [hat](float x, float y, float w, float h) { return CharacterIcon(x, y, w, h, hat); });
    }
    return Paint(width, height, [seed](float x, float y, float w, float h) { return Fallback(x, y, w, h, seed); });
}

}  // namespace app
