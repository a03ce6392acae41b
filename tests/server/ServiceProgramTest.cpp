// The run both service programs share: what each way a service can start,
// fail or throw prints and exits with, and the answer to the command line.
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/ServiceProgram.h"

namespace {

enum class Outcome { Serves, StartFails, ConstructorThrows, StartThrows };

struct FakeOptions {
    Outcome outcome = Outcome::Serves;
};

// A service that does what its options say. One that serves raises SIGTERM
// at its start: the signal is blocked by then, so the wait takes it at once.
class FakeService {
public:
    explicit FakeService(const FakeOptions& options) : outcome_(options.outcome) {
        if (outcome_ == Outcome::ConstructorThrows) throw std::runtime_error("no room for the tables");
    }
    bool Start(std::string& error) {
        if (outcome_ == Outcome::StartThrows) throw std::runtime_error("thread limit reached");
        if (outcome_ == Outcome::StartFails) {
            error = "port 70 is taken";
            return false;
        }
        std::raise(SIGTERM);
        return true;
    }
    void Stop() {}
    std::string Address() const { return "127.0.0.1:4711"; }

private:
    Outcome outcome_;
};

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs the service on a thread of its own, so that the signal mask it sets
// leaves the test's thread alone.
RunResult Serve(Outcome outcome) {
    RunResult result;
    auto* pipeBefore = std::signal(SIGPIPE, SIG_DFL);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::thread run([&result, outcome] {
        result.exitCode = quorvel::service::ServeUntilStopped<FakeService>(
            "svc", FakeOptions{outcome}, [](const FakeService& s) { return s.Address(); });
    });
    run.join();
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    std::signal(SIGPIPE, pipeBefore);
    return result;
}

TEST(ServiceProgram, EachOutcomeHasItsExitCodeAndMessages) {
    struct Case {
        Outcome outcome;
        int exitCode;
        std::string out, err;
    } cases[] = {
        {Outcome::Serves, 0, "svc listening on 127.0.0.1:4711\nsvc stopped\n", ""},
        {Outcome::StartFails, 1, "", "svc: port 70 is taken\n"},
        // A service that throws is a reported failure, not an abort.
        {Outcome::ConstructorThrows, 1, "", "svc: fatal error: no room for the tables\n"},
        {Outcome::StartThrows, 1, "", "svc: fatal error: thread limit reached\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        const RunResult got = Serve(c.outcome);
        EXPECT_EQ(got.exitCode, c.exitCode);
        EXPECT_EQ(got.out, c.out);
        EXPECT_EQ(got.err, c.err);
    }
}

TEST(ServiceProgram, CommandLineAnswers) {
    struct Case {
        bool help;
        std::string error;
        std::optional<int> code;
        std::string out, err;
    } cases[] = {
        {true, "", 0, "usage: svc\n", ""},
        {true, "--port needs a port number", 0, "usage: svc\n", ""},  // --help wins over the rest
        {false, "--port needs a port number", 2, "", "svc: --port needs a port number\nTry 'svc --help'.\n"},
        {false, "", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> code = quorvel::service::AnswerCommandLine("svc", c.help, c.error, "usage: svc\n");
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
}

}  // namespace
