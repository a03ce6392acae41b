#pragma once
// The record inside the `data` text of a "data/Get" answer.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::online {

struct DataResponse {
    int64_t userId = 0;
    std::string key_name;
    std::string key_data;  // the stored table payload; empty when nothing is stored
    int ver = 0;

    static bool FromJson(std::string_view data, DataResponse& out, std::string& error);
    std::string ToJson() const;
};

}  // namespace quorvel::online
