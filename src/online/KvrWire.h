#pragma once
// The request bodies of the game-server API, declared once for both ends:
// the client writes them (KvrClientAPI) and the local game server reads them.
// Each body is a flat JSON object of strings, its fields in the order the
// client sends them; a field absent from a body reads as "". The answers'
// records are LoginResponse and DataResponse, shared the same way.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonMapping.h"
#include "online/KvrHttpClient.h"

namespace quorvel::online::kvrwire {

struct LoginRequest {
    std::string userName, wallet, txId, test, signature, loginType, refCode, version, partnerId, clientDevice;
};
struct PlayStageRequest {
    std::string userId, zoneId, stageId, star, version, clientDevice;
};
struct GetDataRequest {
    std::string userId, key_name;
};
struct UpdateDataRequest {
    std::string userId, userStage, key_name, key_data, ver;
};
// Sent beside an UpdateDataRequest's fields when the table belongs to a whole
// copy: the copy's id and the generation of the cloud copy it was made on.
struct CopyFields {
    std::string copy, base;
};
// "data/Commit": the tables ("#" between names) of a copy, written together;
// `whole` "1" when the copy replaces the cloud's altogether.
struct CommitRequest {
    std::string userId, copy, base, tables, whole;
};
struct QuestSignRequest {
    std::string chainId, userAddress, eventId, questId, questType, day, milestone;
};

}  // namespace quorvel::online::kvrwire

QUORVEL_JSON_FIELDS(quorvel::online::kvrwire::LoginRequest,
                    QJF(userName) QJF(wallet) QJF(txId) QJF(test) QJF(signature) QJF(loginType) QJF(refCode)
                        QJF(version) QJF(partnerId) QJF(clientDevice))
QUORVEL_JSON_FIELDS(quorvel::online::kvrwire::PlayStageRequest,
                    QJF(userId) QJF(zoneId) QJF(stageId) QJF(star) QJF(version) QJF(clientDevice))
QUORVEL_JSON_FIELDS(quorvel::online::kvrwire::GetDataRequest, QJF(userId) QJF(key_name))
QUORVEL_JSON_FIELDS(quorvel::online::kvrwire::UpdateDataRequest,
                    QJF(userId) QJF(userStage) QJF(key_name) QJF(key_data) QJF(ver))
QUORVEL_JSON_FIELDS(quorvel::online::kvrwire::CopyFields, QJF(copy) QJF(base))
QUORVEL_JSON_FIELDS(quorvel::online::kvrwire::CommitRequest, QJF(userId) QJF(copy) QJF(base) QJF(tables) QJF(whole))
QUORVEL_JSON_FIELDS(quorvel::online::kvrwire::QuestSignRequest,
                    QJF(chainId) QJF(userAddress) QJF(eventId) QJF(questId) QJF(questType) QJF(day) QJF(milestone))

namespace quorvel::online::kvrwire {

// The body as the client sends it, fields in order.
template <class T>
KvrParams ToParams(const T& request) {
    KvrParams out;
    for (const auto& field : engine::json::FieldsOf<T>().fields())
        out.emplace_back(field.name, field.write(request).template get<std::string>());
    return out;
}

// Reads a body that is already known to be an object of strings; fields it
// lacks stay "", members it has beyond them are ignored.
template <class T>
T FromJson(const nlohmann::json& body) {
    T out;
    std::string error;
    if (!engine::json::FillRecord(body, out, error)) throw std::invalid_argument("request body: " + error);
    return out;
}

// Whether the body carries the field at all (an empty value counts).
inline bool Has(const nlohmann::json& body, const char* name) { return body.contains(name); }

}  // namespace quorvel::online::kvrwire
