/*
 * Turns the two input files into plain vectors and maps, refusing bad data before it gets any
 * further. Both readers go line by line or entry by entry and throw an InputError at the first
 * problem, so a caller gets either complete, checked data or none. Strokes come back in file
 * order, which matters because Evaluation refers to them by index, while references come back
 * sorted by shape name.
 */
#include "StrokeSet.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The whole text must be one finite number. from_chars stops at the first character it can't use,
// so "12px" leaves ptr short of the end and fails, and it also reads "inf" and "nan", which the
// last test refuses.
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Empty parts in the middle are kept but a trailing one is not: "a,,b" gives three parts, "a,"
// gives one and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

}  // namespace

std::vector<HumanStroke> StrokeSet::ReadStrokes(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw InputError("cannot open strokes file '" + file + "'");
    std::vector<HumanStroke> strokes;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Done before the empty-line test, so that a blank line with a Windows line ending is
        // skipped too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "strokes file '" + file + "' line " + std::to_string(number) + ": ";
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() != 5)
            throw InputError(where + "expected 5 tab-separated fields, found " + std::to_string(fields.size()));
        HumanStroke stroke{fields[0], fields[1], fields[2], {}};
        if (stroke.subject.empty() || stroke.gesture.empty()) throw InputError(where + "empty subject or gesture");
        std::istringstream points(fields[4]);
        std::string point;
        while (points >> point) {
            const std::vector<std::string> xy = Split(point, ',');
            glm::vec2 p;
            // A third value, the time, is accepted but not parsed.
            if (xy.size() < 2 || xy.size() > 3 || !ParseFloat(xy[0], p.x) || !ParseFloat(xy[1], p.y))
                throw InputError(where + "bad point '" + point + "' (expected x,y or x,y,ms)");
            stroke.points.push_back(p);
        }
        if (stroke.points.size() < 2) throw InputError(where + "a stroke needs at least 2 points");
        strokes.push_back(std::move(stroke));
    }
    if (strokes.empty()) throw InputError("strokes file '" + file + "' holds no strokes");
    return strokes;
}

std::map<std::string, std::vector<glm::vec2>> StrokeSet::ReadReferences(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw InputError("cannot open references file '" + file + "'");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw InputError("references file '" + file + "' is not valid JSON: " + e.what());
    }
    if (!json.is_object() || json.empty())
        throw InputError("references file '" + file + "' must be an object of shape name -> list of [x, y]");
    std::map<std::string, std::vector<glm::vec2>> references;
    for (auto& [name, list] : json.items()) {
        const std::string where = "references file '" + file + "' shape '" + name + "': ";
        if (!list.is_array() || list.size() < 2) throw InputError(where + "needs a list of at least 2 points");
        std::vector<glm::vec2> points;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& p = list[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw InputError(where + "point " + std::to_string(i) + " is not [x, y]");
            const glm::vec2 v(p[0].get<float>(), p[1].get<float>());
            // A number such as 1e39 is valid JSON yet too large for a float, so finiteness is
            // tested after the conversion.
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                throw InputError(where + "point " + std::to_string(i) + " is not finite");
            points.push_back(v);
        }
        references[name] = std::move(points);
    }
    return references;
}
