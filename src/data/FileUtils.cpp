/*
 * Fetches resource text and unpacks Base64 zlib text before the header's templates parse it,
 * turning the failures it meets into StaticDataError with the source's name in front.
 */
#include "data/FileUtils.h"

#include <exception>

#include "engine/Resources.h"
#include "shell/StringToolbox.h"

namespace quorvel::data {

std::string FileUtils::ReadResource(std::string_view path) {
    // Tested apart from the load, so a missing resource and an unreadable one give different
    // messages.
    if (!engine::Resources::Exists(path)) throw StaticDataError(std::string(path) + ": resource is missing");
    auto text = engine::Resources::LoadText(path);
    if (!text) throw StaticDataError(std::string(path) + ": resource could not be read");
    return std::move(*text);
}

std::string FileUtils::Unpack(std::string_view packed, std::string_view source) {
    try {
        return quorvel::shell::StringToolbox::Base64ZipDecodeString(packed);
    } catch (const std::exception& e) {
        throw StaticDataError(std::string(source) + ": damaged packed text (" + e.what() + ")");
    }
}

}  // namespace quorvel::data
