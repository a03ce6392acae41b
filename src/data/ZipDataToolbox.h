#pragma once
// Object <-> packed JSON (indented JSON, then Base64 of zlib) for cloud-save
// records.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonMapping.h"
#include "shell/StringToolbox.h"

namespace quorvel::data {

class ZipDataToolbox {
public:
    // Cloud-save records come from the game server, which refuses payloads
    // that unpack past this; nothing larger is unpacked here either.
    static constexpr size_t kCloudPayloadLimit = size_t{16} << 20;

    // Any failure gives the empty string.
    template <class T>
    static std::string GetZipJsonData(const T& data) {
        try {
            return quorvel::shell::StringToolbox::Base64ZipEncodeString(engine::json::Write(data).dump(2));
        } catch (...) {
            return {};
        }
    }

    // nullopt for empty data; failures propagate.
    template <class T>
    static std::optional<T> LoadZipJsonData(std::string_view data) {
        if (data.empty()) return std::nullopt;
        return engine::json::Parse<T>(quorvel::shell::StringToolbox::Base64ZipDecodeString(data, kCloudPayloadLimit));
    }

    // Appends one record to `list`; failures are swallowed. Null (nullptr)
    // for empty data.
    template <class T>
    static std::vector<T>* LoadZipJsonData(std::vector<T>& list, std::string_view data) {
        if (data.empty()) return nullptr;
        try {
            list.push_back(
                engine::json::Parse<T>(quorvel::shell::StringToolbox::Base64ZipDecodeString(data, kCloudPayloadLimit)));
        } catch (...) {}
        return &list;
    }

    // One record of the row type named `keyType` (a database row type's
    // name, e.g. "ItemsDBModel"), as std::shared_ptr<Row> inside the any.
    // Empty for empty data, an unknown type name or any failure: only the
    // fixed registry of row types is known.
    static std::any LoadZipJsonData(std::string_view keyType, std::string_view data);
    // The names the registry knows.
    static std::vector<std::string> KnownTypes();
};

}  // namespace quorvel::data
