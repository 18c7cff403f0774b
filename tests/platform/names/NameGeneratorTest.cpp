/*
 * Checks how names are built from percentage rules and syllable sets, and which errors a bad
 * source raises. Helpers build small in-memory sources for the generator: good ones are drawn from
 * and compared with the names they can give, bad ones sit in a table that feeds one parameterised
 * test. Errors must surface in the constructor, before a name is drawn. Seeds are fixed except for
 * one generator, so results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/names/NameConfigError.h"
#include "platform/names/NameGenerator.h"

namespace {

using engine::NameConfigError;
using engine::NameGenerator;
using engine::NameSource;

// The game's shape of source: one rule joining a start and an end.
NameSource GameLike(std::vector<std::string> start, std::vector<std::string> end) {
    return NameSource::Fixed({"%100start%100end"}, {{"start", std::move(start)}, {"end", std::move(end)}});
}

// Collects into a set, so repeats and order drop out and the result shows which names can occur,
// not how often.
std::set<std::string> Draw(NameGenerator& generator, int count) {
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) names.insert(generator.NextName());
    return names;
}

TEST(NameGeneratorTest, EveryNameIsOneStartFollowedByOneEnd) {
    NameGenerator generator(GameLike({"Mag", "Zor"}, {"ix", "on"}), 7);
    // Two starts times two ends give four names. With 400 draws the chance of missing one is
    // practically nil, and the fixed seed keeps the outcome the same on later runs.
    EXPECT_EQ(Draw(generator, 400), (std::set<std::string>{"Magix", "Magon", "Zorix", "Zoron"}));
}

TEST(NameGeneratorTest, UnderscoresShowAsSpacesAndLongNamesAreCutTo20Characters) {
    NameGenerator spaced(GameLike({"Ann_"}, {"Lee"}), 1);
    EXPECT_EQ(spaced.NextName(), "Ann Lee");

    NameGenerator longName(GameLike({"Bartholomew_"}, {"Quicksilver"}), 1);  // 23 characters
    EXPECT_EQ(longName.NextName(), "Bartholomew Quicksil");

    // Characters, not bytes: twenty-three two-byte letters keep twenty whole letters.
    std::string wide;
    for (int i = 0; i < 23; ++i) wide += "\xc3\xa9";
    // The split at byte 20 falls between letters: 10 go into the start and 13 into the end. The
    // twenty letters kept are 40 bytes.
    NameGenerator accented(GameLike({wide.substr(0, 20)}, {wide.substr(20)}), 1);
    EXPECT_EQ(accented.NextName(), wide.substr(0, 40));
}

TEST(NameGeneratorTest, EntriesAreUsedAsTheyStand) {
    NameGenerator generator(GameLike({" Mag\n"}, {"ix "}), 3);
    EXPECT_EQ(generator.NextName(), " Mag\nix ");
}

TEST(NameGeneratorTest, PercentagesDecideWhetherATokenAppends) {
    // The first rule can only give "b"; the second gives "A" or nothing. Three results therefore
    // cover both rules.
    const NameSource source = NameSource::Fixed({"%0start%99end", "%50start"}, {{"start", {"A"}}, {"end", {"b"}}});
    NameGenerator generator(source, 11);
    // %0 never appends, %99 always does (draws run from 0 to 98); %50 sometimes leaves the
    // name empty, which shows as "Player".
    EXPECT_EQ(Draw(generator, 600), (std::set<std::string>{"b", "A", "Player"}));
}

TEST(NameGeneratorTest, TheSameSeedGivesTheSameNames) {
    const NameSource source = GameLike({"Mag", "Zor", "Ann", "Lee", "Kor"}, {"ix", "on", "us", "a"});
    NameGenerator a(source, 42), b(source, 42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.NextName(), b.NextName());
    NameGenerator clockSeeded(source);
    // This seed is not fixed, so only the length is checked; the shortest names here, such as
    // "Maga", have four characters.
    EXPECT_GE(clockSeeded.NextName().size(), 3u);
}

// One table row. The name becomes a test name suffix, so googletest needs it unique and made of
// letters, digits or underscores; the message is compared in full.
struct BadSource {
    const char* name;
    NameSource source;
    const char* message;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadSource. Without it a failing row could be printed as raw bytes.
void PrintTo(const BadSource& c, std::ostream* out) { *out << c.name; }

class NameGeneratorConfigTest : public ::testing::TestWithParam<BadSource> {};

TEST_P(NameGeneratorConfigTest, IsRejectedWithAClearMessageWhenCreated) {
    try {
        NameGenerator generator(GetParam().source, 1);
        FAIL() << "no error for " << GetParam().name;
    } catch (const NameConfigError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

NameSource Rules(std::vector<std::string> rules) {
    return NameSource::Fixed(std::move(rules), {{"start", {"Mag"}}, {"end", {"ix"}}, {"none", {}}});
}

// Positions in the messages count from 1 and point at where the expected part should begin.
// "%100start%50" has 12 characters, so its missing key is reported at 13, one past the end. The
// last row shows that an empty set is refused even when its token would rarely append.
const BadSource BAD_SOURCES[] = {
    {"NoRules", Rules({}), "the name source has no rules"},
    {"NoRuleOperation", NameSource{nullptr, Rules({"%100start"}).getSyllableSet}, "the name source has no rule list"},
    {"NoSetOperation", NameSource{Rules({"%100start"}).getRules, nullptr}, "the name source has no syllable sets"},
    {"EmptyRule", Rules({"%100start", ""}), "name rule 2 is empty"},
    {"NoPercentSign", Rules({"100start"}),
     R"(name rule 1 "100start" is malformed at character 1: expected '%' to start a token)"},
    {"NoPercentage", Rules({"%start"}),
     R"(name rule 1 "%start" is malformed at character 2: expected a percentage of one or two digits, or 100)"},
    {"PercentageAbove100", Rules({"%101start"}),
     R"(name rule 1 "%101start" is malformed at character 2: expected a percentage of one or two digits, or 100)"},
    {"FourDigits", Rules({"%1000start"}),
     R"(name rule 1 "%1000start" is malformed at character 2: expected a percentage of one or two digits, or 100)"},
    {"NoKey", Rules({"%100start%50"}),
     R"(name rule 1 "%100start%50" is malformed at character 13: expected a key of lowercase letters a-z)"},
    {"UppercaseKey", Rules({"%100Start"}),
     R"(name rule 1 "%100Start" is malformed at character 5: expected a key of lowercase letters a-z)"},
    {"SpaceBetweenTokens", Rules({"%100start %100end"}),
     R"(name rule 1 "%100start %100end" is malformed at character 10: expected '%' to start a token)"},
    {"UnknownKey", Rules({"%100start%100middle"}),
     R"(name rule 1 "%100start%100middle" uses the key "middle", which the name source does not know)"},
    {"EmptySet", Rules({"%100start%10none"}), R"(the syllable set "none" is empty)"},
};

INSTANTIATE_TEST_SUITE_P(Sources, NameGeneratorConfigTest, ::testing::ValuesIn(BAD_SOURCES),
                         [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

TEST(NameGeneratorTest, ErrorsOfTheSourceItselfPassThrough) {
    const NameSource failing{
        []() -> std::vector<std::string> { throw std::runtime_error("Texts/names.txt: text file not found"); },
        Rules({}).getSyllableSet};
    // The NameConfigError handler stands first, so a source error replaced by that type is noticed
    // even if the type derives from std::runtime_error.
    try {
        NameGenerator generator(failing, 1);
        FAIL() << "no error";
    } catch (const NameConfigError&) {
        FAIL() << "the source's own error was replaced";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Texts/names.txt: text file not found");
    }
}

}  // namespace
