/*
 * Keeps one process-wide map of templates sorted by name, where registering a name again replaces
 * its entry.
 */
#include "platform/core/TemplateLibrary.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, Template, std::less<>>& Entries() {
    // Made on first use and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* entries = new std::map<std::string, Template, std::less<>>;
    return *entries;
}
}  // namespace

void TemplateLibrary::Register(const std::string& name, Template tpl) { Entries()[name] = std::move(tpl); }

Template TemplateLibrary::Find(std::string_view name) {
    auto it = Entries().find(name);
    // The copy shares ownership of the root, so it outlives Clear.
    return it == Entries().end() ? Template{} : it->second;
}

bool TemplateLibrary::Has(std::string_view name) { return Entries().find(name) != Entries().end(); }

std::vector<std::string> TemplateLibrary::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Entries()) out.push_back(k);
    return out;
}

void TemplateLibrary::Clear() { Entries().clear(); }

}  // namespace engine
