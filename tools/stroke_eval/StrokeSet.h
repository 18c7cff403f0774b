#pragma once

#include <glm/glm.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The strokes and reference shapes the evaluation works on, read from files. Every reading
// problem is an InputError naming the file, the line or entry, and what is wrong.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct HumanStroke {
    std::string subject;
    std::string speed;
    std::string gesture;
    std::vector<glm::vec2> points;  // screen pixels, y down
};

class StrokeSet {
public:
    // One stroke a line: subject, speed, gesture, number, then points "x,y[,ms]" separated by
    // spaces; lines starting with '#' and empty lines are skipped.
    static std::vector<HumanStroke> ReadStrokes(const std::string& file);
    // A JSON object: gesture name -> list of [x, y] (y up), at least two points each.
    static std::map<std::string, std::vector<glm::vec2>> ReadReferences(const std::string& file);
};
