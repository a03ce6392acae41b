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
    // The generation of the whole cloud copy the table belongs to; -1 when
    // the server keeps none.
    int64_t copy = -1;

    // The `data` of a copy's commit (or of its refusal): the generation the
    // cloud copy is at.
    struct CopyAnswer {
        int64_t copy = -1;
        static bool FromJson(std::string_view data, CopyAnswer& out, std::string& error);
        std::string ToJson() const;
    };

    static bool FromJson(std::string_view data, DataResponse& out, std::string& error);
    std::string ToJson() const;
};

}  // namespace quorvel::online
