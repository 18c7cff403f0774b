#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Template.h"

namespace engine {

// Templates by name. The authored content registers its templates (models, effects,
// interface pieces) at start-up; data files refer to them by these names.
class TemplateLibrary {
public:
    static void Register(const std::string& name, Template tpl);
    // The template of that name, or an empty one.
    static Template Find(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
