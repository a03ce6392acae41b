#pragma once
// What the local services' own programs (quorvel-server, quorvel-rooms) share:
// the answer to --help and to a bad command line, and a run that starts the
// service, announces its address and serves until SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace quorvel::service {

// 0 after printing the help text, 2 after a bad command line (with a hint to
// try --help), nothing when the service is to start.
inline std::optional<int> AnswerCommandLine(const char* program, bool help, const std::string& error,
                                            const std::string& usage) {
    if (help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program, error.c_str(), program);
        return 2;
    }
    return std::nullopt;
}

// SIGINT and SIGTERM end a service cleanly: they stay blocked in the calling
// thread and in every thread it starts from then on, and Wait() takes them
// (a second one during the stop is not lost as a kill). A peer that hangs up
// mid-write must not end the program, so SIGPIPE is ignored.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&stop_);
        sigaddset(&stop_, SIGINT);
        sigaddset(&stop_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stop_, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Returns once SIGINT or SIGTERM has come (one already pending counts).
    void Wait() {
        int sig = 0;
        sigwait(&stop_, &sig);
    }

private:
    sigset_t stop_{};
};

// Makes a `Service` from `options`, starts it, prints "<program> listening on
// <address>" and serves until SIGINT or SIGTERM, then stops it and prints
// "<program> stopped". `address(service)` names where it listens. A service
// that cannot start, or throws, is reported on standard error and the exit
// code is 1; a clean stop is 0.
template <class Service, class Options, class Address>
int ServeUntilStopped(const char* program, const Options& options, Address address) {
    StopSignals stopSignals;
    try {
        Service service(options);
        std::string error;
        if (!service.Start(error)) {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            return 1;
        }
        std::printf("%s listening on %s\n", program, address(service).c_str());
        std::fflush(stdout);
        stopSignals.Wait();
        service.Stop();
        std::printf("%s stopped\n", program);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: fatal error: %s\n", program, e.what());
        return 1;
    }
    return 0;
}

}  // namespace quorvel::service
