#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {}  // namespace

std::string ProgramPath(const std::string& program) { return std::string(QUORVEL_TEST_BIN_DIR) + "/" + program; }

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::vector<std::string>& env) {
    return RunCommand(ProgramPath(program), args, input, env);
}

ProcessResult RunCommand(const std::string& exe, const std::vector<std::string>& args, const std::string& input,
                         const std::vector<std::string>& env) {
    TempFolder io;
    const std::string in = (io / "in").string(), out = (io / "out").string(), err = (io / "err").string();
    std::ofstream(in, std::ios::binary) << input;

    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The given entries replace inherited ones of the same name.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        for (const std::string& mine : env) replaced = replaced || nameOf(mine) == nameOf(entry);
        if (!replaced) envStore.push_back(entry);
    }
    for (const std::string& e : env) envStore.push_back(e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ProcessResult result;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

}  // namespace testsupport
