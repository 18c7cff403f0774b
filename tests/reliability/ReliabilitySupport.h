#pragma once
// Running the built runner as a separate program, copying the game's assets, and reading what a
// profile file holds, for the reliability tests.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../platform/store/StoreTestSupport.h"

namespace reltest {

inline const char* SimBinary() { return GLYPHCAST_SIM_BINARY; }

struct ProgramResult {
    int exitCode = -1;   // -1 when it did not exit by itself
    int signal = 0;      // the signal that ended it, or 0
    bool hung = false;   // still running at the deadline and killed
    std::string out;
    std::string err;

    std::vector<std::string> ErrLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    std::string Describe() const {
        std::ostringstream s;
        s << "exit " << exitCode << ", signal " << signal << (hung ? ", hung" : "") << "\nstderr:\n"
          << err.substr(0, 4000) << "\nstdout (start):\n"
          << out.substr(0, 2000);
        return s.str();
    }
};

// Runs a program with its output in files of `scratch` and waits for it. A program still
// running after `deadlineSeconds` of wall time is killed and reported as hung, so a test never
// waits for ever (this is a guard against hanging, not a measurement).
inline ProgramResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                                int deadlineSeconds = 300) {
    std::filesystem::create_directories(scratch);
    const auto outPath = scratch / "stdout.txt", errPath = scratch / "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) ::_exit(126);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ProgramResult result;
    if (pid < 0) return result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = storetest::ReadBytes(outPath);
    result.err = storetest::ReadBytes(errPath);
    return result;
}

inline ProgramResult RunSim(const std::vector<std::string>& options, const std::filesystem::path& scratch) {
    std::vector<std::string> args{SimBinary()};
    args.insert(args.end(), options.begin(), options.end());
    return RunProgram(args, scratch);
}

inline std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The lines the runner prints for finished duels ("duel 3: win ...").
inline int DuelLines(const std::string& out) {
    int n = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) n += line.rfind("duel ", 0) == 0;
    return n;
}

// A parameterised case's name: the letters and digits of its `name`.
template <typename Info>
std::string CaseName(const Info& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// A copy of the source tree's assets folder.
inline void CopyAssets(const std::filesystem::path& to) {
    std::filesystem::copy(GLYPHCAST_SOURCE_ASSETS, to, std::filesystem::copy_options::recursive);
}

}  // namespace reltest
