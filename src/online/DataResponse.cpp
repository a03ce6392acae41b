/*
 * Converts the table answer and the copy answer to and from JSON through the field lists below. A
 * negative copy means that there is no generation: the table answer drops the field when writing,
 * while the copy answer refuses it when reading.
 */
#include "online/DataResponse.h"

#include "engine/JsonMapping.h"

QUORVEL_JSON_FIELDS(quorvel::online::DataResponse, QJF(userId) QJF(key_name) QJF(key_data) QJF(ver) QJF(copy))
QUORVEL_JSON_FIELDS(quorvel::online::DataResponse::CopyAnswer, QJF(copy))

namespace quorvel::online {

bool DataResponse::FromJson(std::string_view data, DataResponse& out, std::string& error) {
    return engine::json::ReadRecord(data, out, error);
}

std::string DataResponse::ToJson() const {
    engine::json::OrderedJson j = engine::json::WriteRecord(*this);
    if (copy < 0) j.erase("copy");  // the server keeps no whole copies
    return engine::json::WireText(j);
}

bool DataResponse::CopyAnswer::FromJson(std::string_view data, CopyAnswer& out, std::string& error) {
    // Read into a local first, so a refused answer leaves the caller's out unchanged.
    CopyAnswer read;
    if (!engine::json::ReadRecord(data, read, error)) return false;
    if (read.copy < 0) {
        error = "copy: missing or negative";
        return false;
    }
    out = read;
    return true;
}

std::string DataResponse::CopyAnswer::ToJson() const {
    return engine::json::WireText(engine::json::WriteRecord(*this));
}

}  // namespace quorvel::online
