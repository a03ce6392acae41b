#pragma once
// The store's times as text: the device's local time in the en-US general
// date-and-time form ("3/23/2021 11:11:32 AM"), which the store's rows and
// preferences keep for draw times and last free openings.
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace quorvel::store {

struct StoreTime {
    static engine::DateTime Now() { return engine::WallClock::LocalNow(); }
    static std::string Text(engine::DateTime t) { return t.Format(engine::DateTime::kFormatEnUsGeneral); }
    static std::string NowText() { return Text(Now()); }
    // The time a text names; empty when it does not read.
    static std::optional<engine::DateTime> Parse(const std::string& text) {
        if (text.empty()) return std::nullopt;
        return engine::DateTime::ParseExact(text, engine::DateTime::kFormatEnUsGeneral);
    }
    // Whole seconds from the text's time to now; empty when it does not read.
    static std::optional<double> SecondsSince(const std::string& text) {
        auto t = Parse(text);
        if (!t) return std::nullopt;
        return Now().SecondsSince(*t);
    }
};

}  // namespace quorvel::store
