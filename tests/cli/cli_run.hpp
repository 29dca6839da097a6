#pragma once
// Runs the built rastrix-cli and collects what it printed.

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace rastrix::test {

struct CliResult {
    std::string out;
    std::string err;
    int code = -1;
};

inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs program with args in dir; stdinFile, when given, is fed to standard input; envPrefix (such
// as "env -u DISPLAY") goes in front of the command.
inline CliResult runProgram(const std::string& program, const TempDir& dir, const std::vector<std::string>& args,
                            const std::string& stdinFile = "", const std::string& envPrefix = "") {
    std::string cmd = envPrefix + " " + shellQuoted(program);
    for (const auto& a : args) cmd += " " + shellQuoted(a);
    cmd += " >" + shellQuoted(dir.file(".out")) + " 2>" + shellQuoted(dir.file(".err"));
    cmd += " <" + shellQuoted(stdinFile.empty() ? "/dev/null" : stdinFile);
    const int status = std::system(cmd.c_str());
    CliResult r;
    r.out = TempDir::read(dir.file(".out"));
    r.err = TempDir::read(dir.file(".err"));
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs rastrix-cli with args in dir; stdinFile, when given, is fed to standard input.
inline CliResult runCli(const TempDir& dir, const std::vector<std::string>& args, const std::string& stdinFile = "") {
    return runProgram(RASTRIX_CLI, dir, args, stdinFile);
}

inline std::string lf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

inline std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

}  // namespace rastrix::test
