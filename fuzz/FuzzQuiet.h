#pragma once
// Included once by each fuzz program: the game's log stays off the console,
// so that only the fuzzer's own report is printed.
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}
