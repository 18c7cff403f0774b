/*
 * Wraps fixed data in the two source functions, which return copies, so a caller may change or
 * move what it gets.
 */
#include "platform/names/NameSource.h"

#include <memory>

namespace engine {

NameSource NameSource::Fixed(std::vector<std::string> rules, std::map<std::string, std::vector<std::string>> sets) {
    // Copying a std::function copies its captures; the shared pointer lets copies of the source
    // use one map, which lives as long as they do.
    auto table = std::make_shared<const std::map<std::string, std::vector<std::string>>>(std::move(sets));
    return NameSource{[rules = std::move(rules)] { return rules; },
                      [table](const std::string& key) -> std::optional<std::vector<std::string>> {
                          auto it = table->find(key);
                          if (it == table->end()) return std::nullopt;
                          return it->second;
                      }};
}

}  // namespace engine
