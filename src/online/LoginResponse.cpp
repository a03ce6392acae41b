/*
 * Converts the login record to and from JSON through one field list, which also fixes the order of
 * the written members.
 */
#include "online/LoginResponse.h"

#include "engine/JsonMapping.h"

QUORVEL_JSON_FIELDS(quorvel::online::LoginResponse,
                    QJF(userId) QJF(userName) QJF(avatarUrl) QJF(loginDay) QJF(token) QJF(newUser) QJF(newDay)
                        QJF(newDevice) QJF(gold) QJF(diamond) QJF(vipLevel) QJF(userLevel) QJF(zoneId) QJF(stageId)
                            QJF(wallet) QJF(starBonus))

namespace quorvel::online {

bool LoginResponse::FromJson(std::string_view data, LoginResponse& out, std::string& error) {
    return engine::json::ReadRecord(data, out, error);
}

std::string LoginResponse::ToJson(bool withToken) const {
    engine::json::OrderedJson j = engine::json::WriteRecord(*this);
    // The member is removed after the record is built, so both forms share the list and the log
    // shows no token key.
    if (!withToken) j.erase("token");
    return engine::json::WireText(j);
}

}  // namespace quorvel::online
