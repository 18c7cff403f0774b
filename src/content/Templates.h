#pragma once

namespace content {

// Builds and registers every template the data files name (wizards, rivals, arenas, wands,
// the wand holder, the projectile carrier, damage numbers, spell effects, interface pieces)
// and the duellists' humanoid state machine. Safe to call more than once.
void RegisterTemplates();

}  // namespace content
