// A cloud copy of one table as a hostile server could send it, checked the
// way a pull checks it. The first byte picks the table; the rest is the
// table's decoded text, split on "#" into records that are packed as a pull
// finds them (so the fuzzer works on the JSON, not on zlib). The same bytes
// are also tried as a whole packed payload. Nothing may escape but a refusal
// text, and a payload that passes holds at most the table's row count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzQuiet.h"
#include "online/CloudSaveLimits.h"
#include "online/SyndataManager.h"
#include "shell/StringToolbox.h"

using quorvel::online::CloudSaveLimits;
using quorvel::online::SyndataManager;
using Toolbox = quorvel::shell::StringToolbox;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* table = SyndataManager::All_TABLE[data[0] % SyndataManager::kTableCount];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<std::string> records;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t hash = text.find('#', start);
        const std::string_view piece =
            text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
        records.push_back(Toolbox::Base64ZipEncodeString(piece));
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    const std::string payload = SyndataManager::PackRecords(records);
    const std::string why = SyndataManager::CheckPayload(table, payload);
    if (why.empty() && records.size() > CloudSaveLimits::MaxRows(table)) std::abort();

    // The raw bytes as a packed payload.
    (void)SyndataManager::CheckPayload(table, text);
    return 0;
}
