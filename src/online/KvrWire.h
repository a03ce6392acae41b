#pragma once
// The request bodies of the game-server API, declared once for both ends:
// the client writes them (KvrClientAPI) and the local game server reads them.
// Each body is a flat JSON object of strings, its fields in the order the
// client sends them; a field absent from a body reads as "". The answers'
// records are LoginResponse and DataResponse, shared the same way.
#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "online/KvrHttpClient.h"

namespace quorvel::kvrwire {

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

template <class T, size_t N>
using Fields = std::array<std::pair<const char*, std::string T::*>, N>;

inline constexpr Fields<LoginRequest, 10> kLoginFields{{{"userName", &LoginRequest::userName},
                                                        {"wallet", &LoginRequest::wallet},
                                                        {"txId", &LoginRequest::txId},
                                                        {"test", &LoginRequest::test},
                                                        {"signature", &LoginRequest::signature},
                                                        {"loginType", &LoginRequest::loginType},
                                                        {"refCode", &LoginRequest::refCode},
                                                        {"version", &LoginRequest::version},
                                                        {"partnerId", &LoginRequest::partnerId},
                                                        {"clientDevice", &LoginRequest::clientDevice}}};
inline constexpr Fields<PlayStageRequest, 6> kPlayStageFields{{{"userId", &PlayStageRequest::userId},
                                                               {"zoneId", &PlayStageRequest::zoneId},
                                                               {"stageId", &PlayStageRequest::stageId},
                                                               {"star", &PlayStageRequest::star},
                                                               {"version", &PlayStageRequest::version},
                                                               {"clientDevice", &PlayStageRequest::clientDevice}}};
inline constexpr Fields<GetDataRequest, 2> kGetDataFields{
    {{"userId", &GetDataRequest::userId}, {"key_name", &GetDataRequest::key_name}}};
inline constexpr Fields<UpdateDataRequest, 5> kUpdateDataFields{{{"userId", &UpdateDataRequest::userId},
                                                                 {"userStage", &UpdateDataRequest::userStage},
                                                                 {"key_name", &UpdateDataRequest::key_name},
                                                                 {"key_data", &UpdateDataRequest::key_data},
                                                                 {"ver", &UpdateDataRequest::ver}}};
inline constexpr Fields<CopyFields, 2> kCopyFields{{{"copy", &CopyFields::copy}, {"base", &CopyFields::base}}};
inline constexpr Fields<CommitRequest, 5> kCommitFields{{{"userId", &CommitRequest::userId},
                                                         {"copy", &CommitRequest::copy},
                                                         {"base", &CommitRequest::base},
                                                         {"tables", &CommitRequest::tables},
                                                         {"whole", &CommitRequest::whole}}};
inline constexpr Fields<QuestSignRequest, 7> kQuestSignFields{{{"chainId", &QuestSignRequest::chainId},
                                                               {"userAddress", &QuestSignRequest::userAddress},
                                                               {"eventId", &QuestSignRequest::eventId},
                                                               {"questId", &QuestSignRequest::questId},
                                                               {"questType", &QuestSignRequest::questType},
                                                               {"day", &QuestSignRequest::day},
                                                               {"milestone", &QuestSignRequest::milestone}}};

inline const auto& FieldsOf(const LoginRequest&) { return kLoginFields; }
inline const auto& FieldsOf(const PlayStageRequest&) { return kPlayStageFields; }
inline const auto& FieldsOf(const GetDataRequest&) { return kGetDataFields; }
inline const auto& FieldsOf(const UpdateDataRequest&) { return kUpdateDataFields; }
inline const auto& FieldsOf(const CopyFields&) { return kCopyFields; }
inline const auto& FieldsOf(const CommitRequest&) { return kCommitFields; }
inline const auto& FieldsOf(const QuestSignRequest&) { return kQuestSignFields; }

// The body as the client sends it, fields in order.
template <class T>
KvrParams ToParams(const T& request) {
    KvrParams out;
    for (const auto& [name, member] : FieldsOf(request)) out.emplace_back(name, request.*member);
    return out;
}

// Reads a body that is already known to be an object of strings; fields it
// lacks stay "", members it has beyond them are ignored.
template <class T>
T FromJson(const nlohmann::json& body) {
    T out;
    for (const auto& [name, member] : FieldsOf(out)) {
        auto it = body.find(name);
        if (it != body.end() && it->is_string()) out.*member = it->template get<std::string>();
    }
    return out;
}

// Whether the body carries the field at all (an empty value counts).
inline bool Has(const nlohmann::json& body, const char* name) { return body.contains(name); }

}  // namespace quorvel::kvrwire
