/*
 * Walks a parsed JSON document and converts its nodes to C++ values, throwing on a mismatch with
 * the file and field path. A named getter goes through Child, which finds the field and returns a
 * reader one step deeper; that reader's As method checks and converts the value. Readers share
 * ownership of the const document and point into it, so a node pointer stays valid as long as its
 * reader lives. Getters with a fallback test Has first, then take the same route as the required
 * ones.
 */
#include "platform/assets/JsonReader.h"

#include <cmath>
#include <limits>

#include "platform/assets/ContentError.h"

namespace engine {
namespace {

constexpr std::size_t MAX_SHOWN = 40;

// How a value is named in a message: "found a string \"abc\"", "found null".
std::string Found(const nlohmann::json& v) {
    std::string shown;
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return " (found null)";
        case nlohmann::json::value_t::object:
            return " (found an object)";
        case nlohmann::json::value_t::array:
            return " (found an array of " + std::to_string(v.size()) + ")";
        case nlohmann::json::value_t::string:
            shown = "a string " + v.dump();
            break;
        case nlohmann::json::value_t::boolean:
            shown = v.get<bool>() ? "true" : "false";
            break;
        default:
            shown = v.dump();
            break;
    }
    // The limit covers the leading words too: "a string " takes 9 of the 40 bytes, which leaves 31
    // for the quoted value.
    if (shown.size() > MAX_SHOWN) shown = shown.substr(0, MAX_SHOWN) + "...";
    return " (found " + shown + ")";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColour(const std::string& s, glm::vec4& out) {
    // 7 and 9 are the lengths of "#rrggbb" and "#rrggbbaa", so the loop below finds complete pairs
    // of digits. On failure out is left untouched.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1, so a colour without an alpha pair is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "#FF8000" the pairs are 255, 128 and 0, giving 1, about 0.502 and 0.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// _node takes its address from _document, and members are initialised in the order the class
// declares them, so _document must stay declared before _node.
JsonReader::JsonReader(nlohmann::json document, std::string file)
    : _document(std::make_shared<const nlohmann::json>(std::move(document))),
      _file(std::make_shared<const std::string>(std::move(file))),
      _node(_document.get()) {}

// The node must lie inside the given document, since sharing that document is what keeps the
// pointer valid.
JsonReader::JsonReader(std::shared_ptr<const nlohmann::json> document, std::shared_ptr<const std::string> file,
                       const nlohmann::json* node, std::string path)
    : _document(std::move(document)), _file(std::move(file)), _node(node), _path(std::move(path)) {}

void JsonReader::Fail(const std::string& what) const {
    if (_path.empty()) throw ContentError(*_file + ": the top level " + what);
    throw ContentError(*_file + ": field \"" + _path + "\" " + what);
}

void JsonReader::Fail(std::string_view field, const std::string& what) const {
    throw ContentError(*_file + ": field \"" + ChildPath(field) + "\" " + what);
}

// Field "points" under "spells[3]" gives "spells[3].points"; at the top level the field stands
// alone, without a dot.
std::string JsonReader::ChildPath(std::string_view field) const {
    return _path.empty() ? std::string(field) : _path + "." + std::string(field);
}

void JsonReader::RequireObject() const {
    if (!_node->is_object()) Fail("must be an object" + Found(*_node));
}

// Returns null both for an absent field and for a node that is no object. Callers that must tell
// the two apart call RequireObject first.
const nlohmann::json* JsonReader::Find(std::string_view field) const {
    if (!_node->is_object()) return nullptr;
    auto it = _node->find(std::string(field));
    return it == _node->end() ? nullptr : &*it;
}

// A field holding null is found here and gets a reader; it is the conversion that then fails, with
// "found null" in its message.
JsonReader JsonReader::Child(std::string_view field) const {
    RequireObject();
    const nlohmann::json* v = Find(field);
    if (!v) Fail(field, "is missing");
    return JsonReader(_document, _file, v, ChildPath(field));
}

bool JsonReader::Has(std::string_view field) const {
    const nlohmann::json* v = Find(field);
    return v && !v->is_null();
}

// Accepts a whole number however it is written: 3, -3 and 3.0 pass. 3.5 fails as not whole, and
// 3000000000 as out of range.
int JsonReader::AsInt() const {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Must be tested first, because is_number_integer is also true for unsigned values. Read as
    // signed, 18446744073709551615 would become -1 and pass.
    if (_node->is_number_unsigned()) {
        const auto u = _node->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(hi)) return static_cast<int>(u);
    } else if (_node->is_number_integer()) {
        const auto i = _node->get<std::int64_t>();
        if (i >= lo && i <= hi) return static_cast<int>(i);
    } else if (_node->is_number_float()) {
        const double d = _node->get<double>();
        // The range is checked before the cast, since converting an out-of-range double to int is
        // undefined.
        if (d >= lo && d <= hi && d == std::floor(d)) return static_cast<int>(d);
        // A whole number such as 1e10 is told about the range, while a fraction falls through to
        // the next message.
        if (d == std::floor(d)) Fail("must be an integer from -2147483648 to 2147483647" + Found(*_node));
        Fail("must be a whole number" + Found(*_node));
    } else {
        Fail("must be an integer" + Found(*_node));
    }
    Fail("must be an integer from -2147483648 to 2147483647" + Found(*_node));
}

float JsonReader::AsFloat() const {
    if (!_node->is_number()) Fail("must be a number" + Found(*_node));
    const float f = static_cast<float>(_node->get<double>());
    // 1e39 fits a double but becomes infinite as a float, so it is refused here.
    if (!std::isfinite(f)) Fail("must be a number within the range of a float" + Found(*_node));
    return f;
}

std::string JsonReader::AsString() const {
    if (!_node->is_string()) Fail("must be a string" + Found(*_node));
    return _node->get<std::string>();
}

bool JsonReader::AsBool() const {
    if (!_node->is_boolean()) Fail("must be true or false" + Found(*_node));
    return _node->get<bool>();
}

glm::vec2 JsonReader::AsPoint() const {
    // The shape is checked as a whole, so that the message can describe the pair. At and AsFloat
    // then add the float range check, and a fault there names the item, such as "[1]".
    if (!_node->is_array() || _node->size() != 2 || !(*_node)[0].is_number() || !(*_node)[1].is_number())
        Fail("must be an [x, y] pair of numbers" + Found(*_node));
    return {At(0).AsFloat(), At(1).AsFloat()};
}

glm::vec4 JsonReader::AsColour() const {
    // Starting from all ones makes alpha 1 when three channels are given: [0.5, 1, 0] yields (0.5,
    // 1, 0, 1).
    glm::vec4 colour(1.0f);
    bool ok = false;
    if (_node->is_string()) {
        ok = ParseHexColour(_node->get<std::string>(), colour);
    } else if (_node->is_array() && (_node->size() == 3 || _node->size() == 4)) {
        ok = true;
        for (std::size_t i = 0; i < _node->size(); ++i) {
            const auto& c = (*_node)[i];
            // The short circuit matters: get<double> would throw the library's own exception on a
            // channel that is not a number. After one bad channel the rest are not read.
            ok = ok && c.is_number() && c.get<double>() >= 0.0 && c.get<double>() <= 1.0;
            if (ok) colour[static_cast<glm::length_t>(i)] = static_cast<float>(c.get<double>());
        }
    }
    if (!ok)
        Fail("must be a colour: [r, g, b] or [r, g, b, a] with channels from 0 to 1, or \"#rrggbb\"" + Found(*_node));
    return colour;
}

std::size_t JsonReader::Size() const {
    if (!_node->is_array()) Fail("must be an array" + Found(*_node));
    return _node->size();
}

JsonReader JsonReader::At(std::size_t index) const {
    // Size is called first and rejects a node that is no array, so indexing below is reached only
    // with an array and an index inside it.
    if (index >= Size()) Fail("has no item " + std::to_string(index) + " (it has " + std::to_string(Size()) + ")");
    return JsonReader(_document, _file, &(*_node)[index], _path + "[" + std::to_string(index) + "]");
}

std::vector<JsonReader> JsonReader::Items() const {
    std::vector<JsonReader> items;
    const std::size_t n = Size();
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) items.push_back(At(i));
    return items;
}

int JsonReader::Int(std::string_view field) const { return Child(field).AsInt(); }
float JsonReader::Float(std::string_view field) const { return Child(field).AsFloat(); }
std::string JsonReader::String(std::string_view field) const { return Child(field).AsString(); }
bool JsonReader::Bool(std::string_view field) const { return Child(field).AsBool(); }
glm::vec2 JsonReader::Point(std::string_view field) const { return Child(field).AsPoint(); }
glm::vec4 JsonReader::Colour(std::string_view field) const { return Child(field).AsColour(); }

JsonReader JsonReader::Object(std::string_view field) const {
    JsonReader child = Child(field);
    child.RequireObject();
    return child;
}

JsonReader JsonReader::Array(std::string_view field) const {
    JsonReader child = Child(field);
    // Fail is called on the child so that the message carries the field's path and not its
    // parent's. An empty array passes.
    if (!child.IsArray()) child.Fail("must be an array" + Found(child.Node()));
    return child;
}

std::vector<glm::vec2> JsonReader::Points(std::string_view field) const {
    JsonReader list = Child(field);
    if (!list.IsArray()) list.Fail("must be an array of [x, y] pairs" + Found(list.Node()));
    std::vector<glm::vec2> points;
    points.reserve(list.Size());
    // A bad pair is reported by its own reader, with its index in the path, such as "points[2]".
    for (const JsonReader& item : list.Items()) points.push_back(item.AsPoint());
    return points;
}

int JsonReader::Int(std::string_view field, int fallback) const {
    // Has is false for a node that is no object, so without this check a wrong document would
    // quietly yield the fallback. The other fallback getters do the same.
    RequireObject();
    return Has(field) ? Int(field) : fallback;
}
float JsonReader::Float(std::string_view field, float fallback) const {
    RequireObject();
    return Has(field) ? Float(field) : fallback;
}
std::string JsonReader::String(std::string_view field, const std::string& fallback) const {
    RequireObject();
    return Has(field) ? String(field) : fallback;
}
bool JsonReader::Bool(std::string_view field, bool fallback) const {
    RequireObject();
    return Has(field) ? Bool(field) : fallback;
}

}  // namespace engine
