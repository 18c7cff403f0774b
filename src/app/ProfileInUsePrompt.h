#pragma once

#include <string>

namespace app {

// Asks the player what to do when another running game holds the profile: quit, or play on a
// temporary profile that is never saved. True for the temporary profile. Where no dialog can be
// shown (no display, automated runs) the answer is to quit, which changes nothing.
bool PlayOnTemporaryProfile(const std::string& profilePath);

}  // namespace app
