#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A checked view of one node of a data asset, for the catalogue loaders. It knows its file
// and its path within the file ("spells[3].points"), so every fault raises a ContentError
// that names both. Readers share the parsed document and may be kept after the call that made
// them. A field holding null counts as missing.
class JsonReader {
public:
    // Takes a parsed document; `file` is the name used in messages.
    JsonReader(nlohmann::json document, std::string file);

    bool Has(std::string_view field) const;

    // Required fields: a missing field or a value of another kind raises a ContentError.
    int Int(std::string_view field) const;
    float Float(std::string_view field) const;
    std::string String(std::string_view field) const;
    bool Bool(std::string_view field) const;
    JsonReader Object(std::string_view field) const;
    JsonReader Array(std::string_view field) const;
    // [x, y] pairs of numbers.
    std::vector<glm::vec2> Points(std::string_view field) const;
    glm::vec2 Point(std::string_view field) const;
    // [r, g, b] or [r, g, b, a] with channels from 0 to 1, or "#rrggbb" / "#rrggbbaa".
    glm::vec4 Colour(std::string_view field) const;

    // Optional fields: the fallback when missing, still an error when of another kind.
    int Int(std::string_view field, int fallback) const;
    float Float(std::string_view field, float fallback) const;
    std::string String(std::string_view field, const std::string& fallback) const;
    bool Bool(std::string_view field, bool fallback) const;

    // This node itself, e.g. an item of an array.
    bool IsArray() const { return _node->is_array(); }
    bool IsObject() const { return _node->is_object(); }
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    bool AsBool() const;
    glm::vec2 AsPoint() const;
    glm::vec4 AsColour() const;

    // Arrays: the number of items, one item, or all of them in order.
    std::size_t Size() const;
    JsonReader At(std::size_t index) const;
    std::vector<JsonReader> Items() const;

    const nlohmann::json& Node() const { return *_node; }
    const std::string& File() const { return *_file; }
    // Empty for the top level.
    const std::string& Path() const { return _path; }

    // For a loader's own checks: raises a ContentError about this node or one of its fields.
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void Fail(std::string_view field, const std::string& what) const;

private:
    JsonReader(std::shared_ptr<const nlohmann::json> document, std::shared_ptr<const std::string> file,
               const nlohmann::json* node, std::string path);
    const nlohmann::json* Find(std::string_view field) const;
    JsonReader Child(std::string_view field) const;
    std::string ChildPath(std::string_view field) const;
    void RequireObject() const;

    std::shared_ptr<const nlohmann::json> _document;
    std::shared_ptr<const std::string> _file;
    const nlohmann::json* _node;
    std::string _path;
};

}  // namespace engine
