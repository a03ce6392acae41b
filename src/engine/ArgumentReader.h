#pragma once
// Walks a program's command line: each flag, and the value that follows it.
// The first problem stops the walk and is kept as the error, worded the same
// way for every program:
//   "<flag> needs a value"          the flag is last
//   "<flag> needs <what>"           Text: the value is empty
//   "<flag> needs <what>, not 'v'"  Number: not a whole number in range
//   "unknown option '<arg>'"        Unknown
//
//   engine::ArgumentReader in(args);
//   while (in.Next()) {
//       if (in.Is("--frames")) {
//           if (auto n = in.Number<int>(0, INT_MAX, "a whole number of frames")) frames = *n;
//       } else {
//           in.Unknown();
//       }
//   }
//   if (in.failed()) ... in.error() ...
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Text.h"

namespace engine {

class ArgumentReader {
public:
    explicit ArgumentReader(std::vector<std::string> args) : args_(std::move(args)) {}

    // Moves to the next argument; false at the end and after a failure.
    bool Next() {
        if (failed() || next_ >= args_.size()) return false;
        current_ = next_++;
        return true;
    }
    const std::string& Current() const { return args_[current_]; }
    bool Is(std::string_view flag) const { return Current() == flag; }

    // The argument after the current flag (taken), or nothing with "<flag> needs a value".
    std::optional<std::string> Value() {
        if (next_ >= args_.size()) {
            Fail(Current() + " needs a value");
            return std::nullopt;
        }
        return args_[next_++];
    }
    // A value that may not be empty ("<flag> needs <what>").
    std::optional<std::string> Text(std::string_view what) {
        const std::string flag = Current();
        std::optional<std::string> v = Value();
        if (v && v->empty()) {
            Fail(flag + " needs " + std::string(what));
            return std::nullopt;
        }
        return v;
    }
    // A value that is a whole number from `lo` to `hi`.
    template <class T>
    std::optional<T> Number(T lo, T hi, std::string_view what) {
        const std::string flag = Current();
        std::optional<std::string> v = Value();
        if (!v) return std::nullopt;
        const std::optional<T> n = text::ParseWhole<T>(*v);
        if (!n || *n < lo || *n > hi) {
            Fail(flag + " needs " + std::string(what) + ", not '" + *v + "'");
            return std::nullopt;
        }
        return n;
    }
    // The current argument is none of the program's.
    void Unknown() { Fail("unknown option '" + Current() + "'"); }

    void Fail(std::string error) {
        if (error_.empty()) error_ = std::move(error);
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::vector<std::string> args_;
    std::size_t current_ = 0;
    std::size_t next_ = 0;
    std::string error_;
};

}  // namespace engine
