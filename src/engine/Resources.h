#pragma once
// Resources by path without extension under the asset root
// ("Level/Level_1_0", "Language/English").
//
// A resource path is relative to the root, uses '/' between folders and never
// leaves the root: absolute paths, ".." parts, backslashes, NUL bytes and
// anything whose real location (after following symbolic links) lies outside
// the real root are refused with the warning "Resources: refused path '<p>'".
//
// Each kind of resource lists the file extensions it tries, in order; the
// first file that exists wins. Text tries ".json", ".txt", ".bytes", then the
// bare name. Other kinds (sprites, fonts, audio, skeletons) add their own
// loaders on top of ResolveWith with their own extension lists.
//
// A second, generated root (the build tree's folder of packed and copied
// content) may be set: a path that the main root does not have is looked up
// there with the same rules, confined to that root. The main root always wins.
//
// A missing resource is not a crash: the loaders give std::nullopt and log one
// error line; the caller decides how hard a failure it is.
#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The extensions a text resource tries, in this order.
    static constexpr std::array<std::string_view, 4> kTextExtensions = {".json", ".txt", ".bytes", ""};

    // The asset root; until SetRoot it is the packaged asset folder
    // (QUORVEL_DEFAULT_ASSET_ROOT). An empty path goes back to that default.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The generated root searched after the main one; empty (the default) for
    // none.
    static void SetGeneratedRoot(const std::filesystem::path& root);
    static std::filesystem::path GeneratedRoot();

    // True when the root exists and is a folder; otherwise sets `error` to
    // "asset folder <root> not found".
    static bool CheckRoot(std::string& error);

    // The full path of the first existing regular file `relPath` + extension,
    // or an empty path when none exists or the path is refused.
    static std::filesystem::path Resolve(std::string_view relPath, std::span<const std::string_view> extensions);
    static std::filesystem::path ResolveWith(std::string_view relPath,
                                             std::initializer_list<std::string_view> extensions);

    // True when a text resource exists at `path` (tries kTextExtensions).
    static bool Exists(std::string_view path);
    static bool Exists(std::string_view path, std::span<const std::string_view> extensions);

    // The bytes of a text resource as they are in the file.
    static std::optional<std::string> LoadText(std::string_view path);
    // A text resource holding packed text (Base64 of a zlib stream), unpacked.
    // Gives std::nullopt and logs an error when missing or not decodable.
    static std::optional<std::string> LoadPackedText(std::string_view path);

    // The whole file at a resolved path (no root check; use Resolve first).
    static std::optional<std::string> ReadFile(const std::filesystem::path& fullPath);
};

}  // namespace engine
