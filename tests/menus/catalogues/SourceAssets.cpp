// Catalogues in these tests come from the source tree's assets.
#include "game/SourceAssets.h"
