/*
 * Gates haptics behind one process-wide switch, records those let through and then hands them to
 * the installed player. The queries read that same bounded record, so after a long session CountOf
 * covers recent haptics rather than all of them.
 */
#include "platform/presentation/Haptics.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::size_t MAX_RECORDED = 4096;
}  // namespace

namespace {
struct HapticState {
    bool enabled = true;
    std::vector<HapticKind> played;
    std::function<void(HapticKind)> player;
};
HapticState& H() {
    static HapticState h;
    return h;
}
}  // namespace

const char* HapticName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "selection";
        case HapticKind::Success:
            return "success";
        case HapticKind::Warning:
            return "warning";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::LightImpact:
            return "light impact";
        case HapticKind::MediumImpact:
            return "medium impact";
        case HapticKind::HeavyImpact:
            return "heavy impact";
        case HapticKind::SoftImpact:
            return "soft impact";
    }
    return "unknown";
}

void Haptics::Play(HapticKind kind) {
    auto& h = H();
    // Leaves before recording, so CountOf does not see haptics asked for while switched off.
    if (!h.enabled) return;
    // The record keeps the latest haptics only, so a long session does not grow it for ever.
    if (h.played.size() >= MAX_RECORDED) h.played.erase(h.played.begin(), h.played.begin() + MAX_RECORDED / 2);
    // With 4096 recorded, the oldest 2048 have just gone, so this makes 2049; dropping half at
    // once keeps the shifting of the vector rare.
    h.played.push_back(kind);
    // Called after recording, so a player that reads the record finds this haptic in it.
    if (h.player) h.player(kind);
}

void Haptics::SetEnabled(bool enabled) { H().enabled = enabled; }

bool Haptics::IsEnabled() { return H().enabled; }

// The reference is to the live record, so a later Play can invalidate iterators into it.
const std::vector<HapticKind>& Haptics::Played() { return H().played; }

std::size_t Haptics::CountOf(HapticKind kind) {
    const auto& p = H().played;
    return static_cast<std::size_t>(std::count(p.begin(), p.end(), kind));
}

void Haptics::SetPlayer(std::function<void(HapticKind)> player) { H().player = std::move(player); }

// An installed player stays in place.
void Haptics::Reset() {
    H().enabled = true;
    H().played.clear();
}

}  // namespace engine
