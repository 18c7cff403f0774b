// The game's executable answers its command line: help, and one clear message with exit
// code 2 for what it cannot use.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    // Stays -1 when the game could not be started, and is -1 again when a signal ended it, so
    // neither passes for an exit code of 0 or 2.
    int code = -1;
    std::string output;  // standard output and error together
};

Outcome RunGame(const std::string& args) {
    Outcome o;
    // The dummy drivers let the game run without a display or sound. The arguments are left
    // unquoted so that the shell splits them: "--seed banana" arrives as two.
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + GLYPHCAST_EXECUTABLE + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) o.output += buffer.data();
    // Waits for the game to end and returns a wait status, not the exit code; on Linux an exit
    // with 2 arrives as 512 and has to be decoded.
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

TEST(CommandLine, HelpListsTheOptions) {
    const Outcome o = RunGame("--help");
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.output.find("--screenshot-dir"), std::string::npos) << o.output;
}

TEST(CommandLine, WhatCannotBeUsedGivesOneLineAndCode2) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--fly", "unknown option '--fly'"},
        {"--seed banana", "--seed: 'banana' is not a whole number"},
        {"--windowed 5x5", "between 90 and 8192"},
        {"--assets /nonexistent/glyphcast-assets", "--assets: '/nonexistent/glyphcast-assets' is not a folder"},
        {"--profile", "--profile needs a value"},
        {"--safe-area 47,0,34", "--safe-area: '47,0,34': expected TOP,RIGHT,BOTTOM,LEFT"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunGame(c.args);
        EXPECT_EQ(o.code, 2) << c.args << ": " << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
        // Counting line ends also catches extra output, such as a usage text after the message.
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << "one line: " << o.output;
    }
}

}  // namespace
