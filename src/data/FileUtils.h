#pragma once
// Loaders of the game's own texts: a resource or a text asset, parsed and
// mapped onto a new object by the strict JSON rules (data/JsonMapping.h).
// They catch nothing: a missing resource, text that is not JSON, a mapping
// failure or a damaged packed text throws StaticDataError naming the source.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/JsonMapping.h"

namespace quorvel::data {

class StaticDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileUtils {
public:
    // The plain JSON resource at `path` (no extension).
    template <class T>
    static T LoadJsonFile(std::string_view path) {
        return Map<T>(ReadResource(path), path);
    }

    // A text asset's text; `asset` is null when the asset is missing.
    template <class T>
    static T LoadJsonFileWithtextAsset(const std::string* asset, std::string_view name) {
        if (!asset) throw StaticDataError(std::string(name) + ": text asset is missing");
        return Map<T>(*asset, name);
    }

    // The packed resource at `path` (Base64 of a zlib stream of JSON).
    template <class T>
    static T LoadTextEncodeFile(std::string_view path) {
        return Map<T>(Unpack(ReadResource(path), path), path);
    }

    // The text of a resource; throws when it is missing.
    static std::string ReadResource(std::string_view path);
    // Base64 of zlib -> text; throws (naming `source`) when damaged or truncated.
    static std::string Unpack(std::string_view packed, std::string_view source);

    template <class T>
    static T Map(std::string_view text, std::string_view source) {
        try {
            return engine::json::Parse<T>(text);
        } catch (const engine::json::JsonMappingError& e) {
            throw StaticDataError(std::string(source) + ": " + e.what());
        }
    }
};

}  // namespace quorvel::data
