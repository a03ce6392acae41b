#pragma once
// Runs one of our programs as a child process for end-to-end tests: feeds
// standard input, collects standard output and error, returns the exit code.
#include <string>
#include <vector>

#include "support/Files.h"

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// `program` is a file name in the build's program folder (quorvel,
// quorvel-tools). `env` entries ("NAME=value") are added to the environment,
// replacing inherited variables of the same name.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "", const std::vector<std::string>& env = {});
// The same for any executable by its full path.
ProcessResult RunCommand(const std::string& executable, const std::vector<std::string>& args,
                         const std::string& input = "", const std::vector<std::string>& env = {});
// Full path of one of our programs.
std::string ProgramPath(const std::string& program);

}  // namespace testsupport
