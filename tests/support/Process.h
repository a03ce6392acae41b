#pragma once
// Runs one of our programs as a child process for end-to-end tests: feeds
// standard input, collects standard output and error, returns the exit code.
#include <sys/types.h>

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

// One of our programs left running in the background, for tests that stop it
// on purpose: its standard output and error go to files that can be read
// while it runs. A child still running when this goes is killed and reaped.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // Standard error so far.
    std::string Err() const;
    // Waits until standard error holds `text` (true), or the child has ended
    // or `seconds` of real time have passed (false).
    bool WaitForText(const std::string& text, double seconds);
    // SIGKILL to the child (by its id), then its exit code as RunProgram
    // reports it (128 + 9).
    int Kill();
    // Waits for the child to end by itself; its exit code.
    int Wait();

private:
    TempFolder io_;
    pid_t pid_ = -1;
    int exitCode_ = -1;
    bool reaped_ = false;
};

}  // namespace testsupport
