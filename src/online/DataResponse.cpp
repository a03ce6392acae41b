#include "online/DataResponse.h"

#include "engine/JsonMapping.h"

QUORVEL_JSON_FIELDS(quorvel::online::DataResponse, QJF(userId) QJF(key_name) QJF(key_data) QJF(ver))

namespace quorvel::online {

bool DataResponse::FromJson(std::string_view data, DataResponse& out, std::string& error) {
    return engine::json::ReadRecord(data, out, error);
}

std::string DataResponse::ToJson() const { return engine::json::WireText(engine::json::WriteRecord(*this)); }

}  // namespace quorvel::online
