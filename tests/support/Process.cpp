/*
 * Starts children with posix_spawn and points their standard streams at files in a temporary
 * folder, so a child that prints a lot can't block on a full pipe. Launch prepares the argument
 * and environment arrays for both ways of running. RunCommand waits for the end and then reads the
 * files, while ChildProcess leaves the child running and rereads its error file on demand. A
 * ChildProcess is waited for successfully once: reaped_ records that, and exitCode_ answers later
 * calls.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testsupport {
namespace {

// argv and the environment of a child: `env` entries replace inherited ones
// of the same name.
struct Launch {
    // envp points into these strings and argv into the caller's exe and args, so all of them must
    // outlive the spawn call.
    std::vector<std::string> envStore;
    std::vector<char*> argv, envp;
    Launch(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env) {
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The name is the text before the first '=', so "A=1" replaces an inherited "A=2" but
        // leaves "AB=2" alone.
        auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            bool replaced = false;
            for (const std::string& mine : env) replaced = replaced || nameOf(mine) == nameOf(entry);
            if (!replaced) envStore.push_back(entry);
        }
        for (const std::string& e : env) envStore.push_back(e);
        // Pointers are taken after the last push_back, because a growing vector moves its strings.
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
};

// An exit with 3 gives 3; an end by SIGTERM (15) gives 128 + 15 = 143.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

std::string ProgramPath(const std::string& program) { return std::string(QUORVEL_TEST_BIN_DIR) + "/" + program; }

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::vector<std::string>& env) {
    return RunCommand(ProgramPath(program), args, input, env);
}

ProcessResult RunCommand(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                         const std::vector<std::string>& env) {
    TempFolder io;
    const std::string in = (io / "in").string(), out = (io / "out").string(), err = (io / "err").string();
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // child opens it.
    std::ofstream(in, std::ios::binary) << input;

    Launch launch(exe, args, env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ProcessResult result;
    // When the spawn fails, exitCode keeps its initial -1, a value ExitCode doesn't give for a
    // child that ended.
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, launch.argv.data(), launch.envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = ExitCode(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    const std::string exe = ProgramPath(program);
    const std::string out = (io_ / "out").string(), err = (io_ / "err").string();
    Launch launch(exe, args, env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn leaves the id unspecified on failure; -1 makes started() false, which the other
    // methods test first.
    if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, launch.argv.data(), launch.envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (started() && !reaped_) Kill();
}

std::string ChildProcess::Err() const { return ReadAll(io_ / "err"); }

bool ChildProcess::WaitForText(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (started()) {
        if (Err().find(text) != std::string::npos) return true;
        if (!reaped_) {
            int status = 0;
            // With WNOHANG, waitpid returns 0 while the child still runs. Text written between the
            // read above and the child's end is caught in the next round, if time is left.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                exitCode_ = ExitCode(status);
            }
        } else {
            return Err().find(text) != std::string::npos;
        }
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int ChildProcess::Kill() {
    if (!started()) return -1;
    // A reaped id may already belong to another process, so no signal may be sent to it.
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        exitCode_ = ExitCode(status);
    }
    return exitCode_;
}

int ChildProcess::Wait() {
    if (!started()) return -1;
    if (!reaped_) {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        exitCode_ = ExitCode(status);
    }
    return exitCode_;
}

}  // namespace testsupport
