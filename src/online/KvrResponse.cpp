/*
 * Converts the answer envelope to and from JSON through one field list, so reading and writing
 * share the same names and order.
 */
#include "online/KvrResponse.h"

#include "engine/JsonMapping.h"

QUORVEL_JSON_FIELDS(quorvel::online::KvrResponse, QJF(expired) QJF(success) QJF(message) QJF(data))

namespace quorvel::online {

bool KvrResponse::FromJson(std::string_view body, KvrResponse& out, std::string& error) {
    return engine::json::ReadRecord(body, out, error);
}

std::string KvrResponse::ToJson() const { return engine::json::WireText(engine::json::WriteRecord(*this)); }

}  // namespace quorvel::online
