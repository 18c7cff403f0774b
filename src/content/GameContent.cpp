#include "content/GameContent.h"

namespace content {
void RegisterGameScenes() {}
}  // namespace content
