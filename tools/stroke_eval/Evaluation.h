#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StrokeSet.h"
#include "platform/input/StrokeMatcher.h"
#include "platform/input/StrokeSettings.h"

// What the detector makes of a group of strokes, every stroke judged against every reference
// (the other references being the rivals a pass may be refused for).
struct Figures {
    int strokes = 0;
    double ownPass = 0;      // share of strokes detected against their own shape
    double fastOwnPass = 0;  // the same for the strokes drawn fast
    double otherPass = 0;    // share of (stroke, other shape) pairs detected: false accepts
    double top1 = 0;         // share whose best success rate picks their own shape
    double meanOwnRate = 0;  // mean success rate of the own-shape detections
    double thinOwnPass = 0;  // the same on the strokes thinned to 10-20 points
    double thinOtherPass = 0;
    double thinTop1 = 0;
    double microsPerJudgement = 0;  // full-length strokes, preparation included (measured runs only)
    // The (stroke's gesture, shape shown) pair passed most often, and how often (share of the
    // gesture's strokes).
    std::string worstGesture, worstShape;
    double worstShare = 0;
    std::map<std::string, double> ownPassByShape;
    std::map<std::string, double> thinOwnPassByShape;
    // gesture -> shape picked instead of it by the best success rate ("none": nothing passed)
    std::map<std::string, std::map<std::string, int>> confusions;
    // (gesture, other shape) -> how many strokes of the gesture passed against that shape
    std::map<std::pair<std::string, std::string>, int> falseAccepts;
};

// Holds the strokes ready for judging (full length and thinned with a seeded generator) and
// the prepared reference shapes, so many settings can be measured quickly.
class Evaluation {
public:
    Evaluation(const std::vector<HumanStroke>& strokes, const std::map<std::string, std::vector<glm::vec2>>& references,
               std::uint64_t seed);

    // The subjects in the order they first appear.
    std::vector<std::string> Subjects() const;
    // The strokes of the given subjects (indices into the strokes given at construction).
    std::vector<int> OfSubjects(const std::vector<std::string>& subjects) const;
    // Every judgement made by the matcher itself, as the detector makes it.
    Figures Measure(const std::vector<int>& strokes, const engine::StrokeSettings& settings) const;

    // Every stroke's deviation from every shape at one tolerance: the tuner tries many
    // allowances and rival margins on one table instead of judging again.
    struct Deviations {
        std::vector<float> full, thin;  // [stroke * shapes + shape]
    };
    Deviations DeviationsAt(const engine::StrokeSettings& settings) const;
    // The figures the matcher would give with the settings' allowance and rival margin.
    Figures Estimate(const std::vector<int>& strokes, const Deviations& table,
                     const engine::StrokeSettings& settings) const;

private:
    struct Entry {
        std::string gesture;
        bool fast;
        int shape;  // index of its own reference
        engine::StrokeMatcher::Stroke full;
        engine::StrokeMatcher::Stroke thinned;
    };
    // (stroke index, thinned?, shape) -> judgement
    using Judging = std::function<engine::StrokeJudgement(int, bool, int)>;
    Figures Tally(const std::vector<int>& strokes, const Judging& judge) const;

    const std::vector<HumanStroke>& _strokes;
    std::vector<std::string> _names;
    std::vector<engine::StrokeMatcher::Shape> _shapes;
    std::vector<Entry> _entries;
};
