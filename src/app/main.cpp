/*
 * Passes the arguments after the program name to RunApp and returns its result; an escaping
 * exception is printed and gives 1.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return quorvel::app::RunApp(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel: fatal error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "quorvel: fatal error\n");
    }
    return 1;
}
