// The date readers on any text: no crash, no stray exception, and whatever
// reads writes back to the same instant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "shell/StringExtensions.h"
#include "shell/VqHelper.h"

using engine::DateTime;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (auto ticks = DateTime::ParseTicks(text)) {
        Check(ticks->Ticks() >= DateTime::kMinTicks && ticks->Ticks() <= DateTime::kMaxTicks);
        Check(DateTime::ParseTicks(ticks->ToTicksString()) == ticks);
    }

    // The fixed forms: a text that reads writes back to a text that reads the
    // same; the two-digit stored forms write back the very same text.
    for (std::string_view form : {DateTime::kFormatDateTime, DateTime::kFormatDateTimeDesignator, DateTime::kFormatDate,
                                  DateTime::kFormatEnUsGeneral, DateTime::kFormatEnUsShortDate}) {
        const auto dt = DateTime::ParseExact(text, form);
        if (!dt) {
            bool threw = false;
            try {
                quorvel::shell::StringExtensions::ToDate(text, form);
            } catch (const std::invalid_argument&) {
                threw = true;
            }
            Check(threw);
            continue;
        }
        const std::string written = dt->Format(form);
        Check(DateTime::ParseExact(written, form) == dt);
        if (form == DateTime::kFormatDateTime || form == DateTime::kFormatDate) Check(written == text);
        Check(quorvel::shell::StringExtensions::ToDate(text, form) == *dt);
    }

    // The helper: ticks first, then the two stored forms, else the fallback.
    const DateTime fallback(2001, 2, 3, 4, 5, 6, 7);
    const DateTime got = quorvel::shell::VqHelper::ParseDateTime(text, fallback);
    if (auto ticks = DateTime::ParseTicks(text)) {
        Check(got == *ticks);
    } else if (auto full = DateTime::ParseExact(text, DateTime::kFormatDateTime)) {
        Check(got == *full);
    } else if (auto date = DateTime::ParseExact(text, DateTime::kFormatDate)) {
        Check(got == *date);
    } else {
        Check(got == fallback);
    }

    // A pattern of our own: the first line is the pattern, the rest the text.
    const size_t cut = text.find('\n');
    if (cut != std::string::npos) {
        const std::string_view pattern = std::string_view(text).substr(0, cut);
        try {
            if (auto dt = DateTime::ParseExact(std::string_view(text).substr(cut + 1), pattern)) {
                (void)dt->Format(pattern);
            }
        } catch (const std::invalid_argument&) {}
    }
    return 0;
}
