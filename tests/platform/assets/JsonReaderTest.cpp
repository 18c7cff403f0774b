/*
 * Checks that JsonReader hands out typed values from parsed JSON and that a wrong value raises a
 * ContentError naming the file and the full path of the field. Readers for nested objects and
 * array items carry the file name and their own path along, which is what makes such messages
 * possible. The first tests read one well-formed document; the faults sit in a table that runs a
 * single parameterised test, so a new fault needs only a new row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/ContentError.h"
#include "platform/assets/JsonReader.h"

namespace {

using engine::ContentError;
using engine::JsonReader;

// Only a label for the messages: the tests parse strings and never open this file.
const char* const FILE_NAME = "assets/Dataset/SpellPatternsData.json";

// The text must be valid JSON, since a syntax error would raise the parser's own exception here,
// before a JsonReader exists.
JsonReader Read(const char* text) { return JsonReader(nlohmann::json::parse(text), FILE_NAME); }

// Holds the borderline forms on purpose: a whole number written as 3.0, a colour without alpha, an
// empty point list and a null field. Changing a value means changing the checks below.
const char* const WELL_FORMED = R"({
  "startIndex": 2,
  "scale": 1.5,
  "whole": 3.0,
  "title": "Spells",
  "enabled": true,
  "tint": [1, 0.5, 0],
  "glow": "#ff800080",
  "origin": [0, -2.5],
  "spells": [
    {"animation": 0, "points": [[0, 0], [1, 0.5], [2, 1]], "damageFactor": 1},
    {"animation": 1, "points": [], "damageFactor": 0.75, "note": null}
  ],
  "meta": {"version": 4}
})";

TEST(JsonReaderTest, AWellFormedFileReadsBack) {
    const JsonReader root = Read(WELL_FORMED);
    EXPECT_EQ(root.Int("startIndex"), 2);
    EXPECT_EQ(root.Float("scale"), 1.5f);
    // 3.0 has no fraction and so passes as an integer, while the fault table shows 2.5 being
    // refused.
    EXPECT_EQ(root.Int("whole"), 3);
    EXPECT_EQ(root.Float("startIndex"), 2.0f);
    EXPECT_EQ(root.String("title"), "Spells");
    EXPECT_TRUE(root.Bool("enabled"));
    // Three channels are enough; alpha is then 1.
    EXPECT_EQ(root.Colour("tint"), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    // The hex pairs are ff, 80, 00 and 80 for red, green, blue and alpha. 80 is 128, so green and
    // alpha are 128 / 255, about 0.502.
    EXPECT_NEAR(root.Colour("glow").g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(root.Colour("glow").a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(root.Point("origin"), glm::vec2(0.0f, -2.5f));
    EXPECT_EQ(root.Object("meta").Int("version"), 4);

    const auto spells = root.Array("spells").Items();
    // Stops the test here on a wrong count, because the lines below index both items.
    ASSERT_EQ(spells.size(), 2u);
    EXPECT_EQ(spells[1].Path(), "spells[1]");
    EXPECT_EQ(spells[1].File(), FILE_NAME);
    EXPECT_EQ(spells[0].Points("points"), (std::vector<glm::vec2>{{0, 0}, {1, 0.5f}, {2, 1}}));
    // An empty array is a valid list of no points, not a fault.
    EXPECT_TRUE(spells[1].Points("points").empty());
    EXPECT_EQ(spells[1].Float("damageFactor"), 0.75f);

    EXPECT_FALSE(spells[1].Has("note"));  // null counts as missing
    EXPECT_FALSE(root.Has("missing"));
    // A null field gives the default, just as a missing one does. Without a default the two
    // differ: the fault table expects "found null" for the one and "is missing" for the other.
    EXPECT_EQ(spells[1].String("note", "none"), "none");
    EXPECT_EQ(root.Int("missing", 7), 7);
    EXPECT_EQ(root.Float("missing", 0.25f), 0.25f);
    EXPECT_FALSE(root.Bool("missing", false));
    // The default is ignored when the field has a value.
    EXPECT_EQ(root.Int("startIndex", 7), 2);
}

TEST(JsonReaderTest, AReaderKeepsItsDocumentAlive) {
    // The root reader and the array reader are temporaries that are gone after this statement. The
    // item must hold on to the document itself, or the read below would touch freed memory.
    JsonReader item = Read(WELL_FORMED).Array("spells").At(0);
    EXPECT_EQ(item.Int("animation"), 0);
}

struct Fault {
    // Ends up in the test's name, so it must be unique in the table and made of letters, digits or
    // underscores.
    const char* name;
    const char* text;
    // Makes the one call that should raise; the value it would return is dropped.
    std::function<void(const JsonReader&)> read;
    const char* message;  // the whole message after the file name
};
// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Fault.
// Without it a failure would print the raw bytes of the row.
void PrintTo(const Fault& c, std::ostream* out) { *out << c.name; }

class JsonReaderFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(JsonReaderFaultTest, RaisesOneContentErrorNamingFileAndField) {
    // Parsed outside the try block, so that only the read itself is tested for a ContentError.
    const JsonReader root = Read(GetParam().text);
    try {
        GetParam().read(root);
        // Reached only when the read returned normally. FAIL records the failure and leaves the
        // test without throwing.
        FAIL() << "no error raised";
    } catch (const ContentError& e) {
        // Compares the whole message, so a change of wording in JsonReader must be made in the
        // table too. The row for 2.5 expects the file name, then: field "count" must be a whole
        // number (found 2.5).
        EXPECT_EQ(std::string(e.what()), std::string(FILE_NAME) + ": " + GetParam().message);
    }
}

// Indexes in the paths count from 0, so the fault in the third pair is reported at points[2]. Some
// rows pass a default, as in String("name", "x"), to show that it stands in for an absent value
// but does not hide one of the wrong type. The range rows lie just outside what the type can hold
// or far beyond: 3000000000 is above 2147483647, and 1e300 is above the largest float, about
// 3.4e38.
const Fault FAULTS[] = {
    {"MissingField", R"({"spells": [{"a": 1}, {"b": 2}]})",
     [](const JsonReader& r) { r.Array("spells").At(1).Int("damage"); }, R"(field "spells[1].damage" is missing)"},
    {"StringForInteger", R"({"spells": [{"animation": "two"}]})",
     [](const JsonReader& r) { r.Array("spells").At(0).Int("animation"); },
     R"(field "spells[0].animation" must be an integer (found a string "two"))"},
    {"FractionForInteger", R"({"count": 2.5})", [](const JsonReader& r) { r.Int("count"); },
     R"(field "count" must be a whole number (found 2.5))"},
    {"IntegerOutOfRange", R"({"count": 3000000000})", [](const JsonReader& r) { r.Int("count"); },
     R"(field "count" must be an integer from -2147483648 to 2147483647 (found 3000000000))"},
    {"FloatOutOfRange", R"({"scale": 1e300})", [](const JsonReader& r) { r.Float("scale"); },
     R"(field "scale" must be a number within the range of a float (found 1e+300))"},
    {"NullForFloat", R"({"scale": null})", [](const JsonReader& r) { r.Float("scale"); },
     R"(field "scale" must be a number (found null))"},
    {"NumberForBool", R"({"on": 1})", [](const JsonReader& r) { r.Bool("on"); },
     R"(field "on" must be true or false (found 1))"},
    {"NumberForString", R"({"name": 5})", [](const JsonReader& r) { r.String("name", "x"); },
     R"(field "name" must be a string (found 5))"},
    {"PointsNotAnArray", R"({"spells": [{}, {}, {}, {"points": {"x": 1}}]})",
     [](const JsonReader& r) { r.Array("spells").At(3).Points("points"); },
     R"(field "spells[3].points" must be an array of [x, y] pairs (found an object))"},
    {"BadPoint", R"({"spells": [{"points": [[0, 0], [1, 1], [2]]}]})",
     [](const JsonReader& r) { r.Array("spells").At(0).Points("points"); },
     R"(field "spells[0].points[2]" must be an [x, y] pair of numbers (found an array of 1))"},
    {"NotAnArray", R"({"spells": "none"})", [](const JsonReader& r) { r.Array("spells"); },
     R"(field "spells" must be an array (found a string "none"))"},
    {"NotAnObject", R"({"meta": [1]})", [](const JsonReader& r) { r.Object("meta").Int("version"); },
     R"(field "meta" must be an object (found an array of 1))"},
    {"FieldOfAnArrayItemThatIsNoObject", R"({"spells": [3]})",
     [](const JsonReader& r) { r.Array("spells").At(0).Int("animation", 0); },
     R"(field "spells[0]" must be an object (found 3))"},
    {"TopLevelNotAnObject", R"([1, 2])", [](const JsonReader& r) { r.Int("count"); },
     "the top level must be an object (found an array of 2)"},
    {"ItemPastTheEnd", R"({"spells": [{}]})", [](const JsonReader& r) { r.Array("spells").At(1); },
     R"(field "spells" has no item 1 (it has 1))"},
    {"ColourOutOfRange", R"({"tint": [255, 0, 0]})", [](const JsonReader& r) { r.Colour("tint"); },
     R"(field "tint" must be a colour: [r, g, b] or [r, g, b, a] with channels from 0 to 1, or "#rrggbb" (found an array of 3))"},
    {"LoadersOwnCheck", R"({"spells": [{"animation": 9}]})",
     [](const JsonReader& r) { r.Array("spells").At(0).Fail("animation", "must be below 4"); },
     R"(field "spells[0].animation" must be below 4)"},
};

// The last argument names each case after its row, so a failure shows up as MissingField and not
// as a bare index.
INSTANTIATE_TEST_SUITE_P(Faults, JsonReaderFaultTest, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
