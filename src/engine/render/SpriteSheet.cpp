/*
 * Turns resource paths into Sprite records, which hold an image path and a region but no pixels.
 * An atlas is parsed into a sheet, its image path is resolved through Resources, and the finished
 * sheet is shared from a process-wide cache. Plain images skip the cache and become a single
 * whole-image sprite. Failures are logged by the loading functions, while Parse only hands back an
 * error text.
 */
#include "engine/render/SpriteSheet.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// The transparent std::less<> lets Load look up a string_view without building a string first.
std::map<std::string, std::shared_ptr<const SpriteSheet>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SpriteSheet>, std::less<>> cache;
    return cache;
}

// A missing or non-numeric field reads as the fallback, so an atlas entry without "w" gets width 0
// and is refused by Parse.
float Num(const nlohmann::json& j, const char* key, float fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Folder(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Removes the folder only: "ui/coin" gives "coin", and an extension in the path would stay.
std::string Stem(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

RectF Sprite::SourceIn(const Texture& texture) const {
    if (whole()) return {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    // Scales sheet units to texture pixels. A sheet 512 wide rasterised at 1024 gives sx = 2, so x
    // 128, w 128 becomes x 256, w 256. Without a sheet size the rectangle is taken as pixels
    // already.
    const float sx = sheetSize.x > 0 ? texture.width() / sheetSize.x : 1.0f;
    const float sy = sheetSize.y > 0 ? texture.height() / sheetSize.y : 1.0f;
    return {rect.x * sx, rect.y * sy, rect.w * sx, rect.h * sy};
}

Sprite Sprite::FromFile(const std::string& file, Vector2 natural) {
    Sprite s;
    s.file = file;
    s.name = std::filesystem::path(file).stem().string();
    s.sheetSize = natural;
    return s;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view json, const std::filesystem::path& imageFolder,
                                                std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the atlas is not a JSON object";
        return nullptr;
    }
    auto image = j.find("image");
    if (image == j.end() || !image->is_string() || image->get<std::string>().empty()) {
        error = "the atlas names no image";
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->imageName_ = image->get<std::string>();
    // A provisional path, joined without checking that the file exists; Load replaces it with the
    // resolved one.
    sheet->image_ = (imageFolder / sheet->imageName_).string();
    if (auto size = j.find("size");
        size != j.end() && size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number())
        sheet->size_ = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    auto list = j.find("sprites");
    if (list == j.end() || !list->is_array()) {
        error = "the atlas has no sprite list";
        return nullptr;
    }
    for (const auto& item : *list) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            error = "a sprite without a name";
            return nullptr;
        }
        Sprite s;
        s.name = item["name"].get<std::string>();
        s.file = sheet->image_;
        s.rect = {Num(item, "x"), Num(item, "y"), Num(item, "w"), Num(item, "h")};
        s.sheetSize = sheet->size_;
        // Sprite::whole() reads an empty rectangle as "the whole image", so letting one through
        // would draw the entire sheet in place of one region.
        if (s.rect.w <= 0 || s.rect.h <= 0) {
            error = "sprite \"" + s.name + "\" has an empty rectangle";
            return nullptr;
        }
        sheet->sprites_.push_back(std::move(s));
    }
    return sheet;
}

std::shared_ptr<const SpriteSheet> SpriteSheet::Load(std::string_view path) {
    auto& cache = Cache();
    // Only sheets that loaded completely are stored, so a failed path is tried, and logged, again
    // on the next call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::filesystem::path atlas = Resources::ResolveWith(path, {".json"});
    if (atlas.empty()) {
        Log::Error("Sprite sheet \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    auto text = Resources::ReadFile(atlas);
    if (!text) {
        Log::Error("Sprite sheet \"" + std::string(path) + "\" cannot be read");
        return nullptr;
    }
    std::string error;
    auto sheet = Parse(*text, atlas.parent_path(), error);
    if (!sheet) {
        Log::Error("Sprite sheet \"" + std::string(path) + "\": " + error);
        return nullptr;
    }
    // The image must be inside the asset root like every resource.
    std::string relImage = Folder(path) + sheet->imageName_;
    std::filesystem::path resolved = Resources::ResolveWith(relImage, {""});
    if (resolved.empty()) {
        Log::Error("Sprite sheet \"" + std::string(path) + "\": image not found");
        return nullptr;
    }
    // Parse copied the provisional path into each sprite, so the sheet and its sprites must both
    // be updated here, before the sheet is shared as const.
    sheet->image_ = resolved.string();
    for (Sprite& s : sheet->sprites_) s.file = sheet->image_;
    cache.emplace(std::string(path), sheet);
    return sheet;
}

std::vector<Sprite> SpriteSheet::LoadAll(std::string_view path) {
    // The atlas is looked for first because a sheet's image may have the same path: "ui/icons"
    // must give the regions of icons.json, not icons.svg as one picture.
    if (!Resources::ResolveWith(path, {".json"}).empty()) {
        auto sheet = Load(path);
        return sheet ? sheet->sprites() : std::vector<Sprite>{};
    }
    std::filesystem::path image = Resources::ResolveWith(path, {".svg", ".png"});
    if (image.empty()) {
        Log::Error("Sprites \"" + std::string(path) + "\" not found");
        return {};
    }
    Sprite s = Sprite::FromFile(image.string());
    s.name = Stem(path);
    return {s};
}

std::optional<Sprite> SpriteSheet::LoadSprite(std::string_view path) {
    // The first colon splits the path: "ui/icons:gem" is sprite "gem" of sheet "ui/icons". Further
    // colons belong to the sprite name.
    size_t colon = path.find(':');
    if (colon != std::string_view::npos) {
        auto sheet = Load(path.substr(0, colon));
        if (!sheet) return std::nullopt;
        // Returned as a copy, so the sprite does not depend on the sheet staying in the cache.
        if (const Sprite* s = sheet->Find(path.substr(colon + 1))) return *s;
        Log::Error("Sprite \"" + std::string(path.substr(colon + 1)) + "\" is not in sheet \"" +
                   std::string(path.substr(0, colon)) + "\"");
        return std::nullopt;
    }
    std::filesystem::path image = Resources::ResolveWith(path, {".svg", ".png"});
    if (image.empty()) {
        Log::Error("Sprite \"" + std::string(path) + "\" not found");
        return std::nullopt;
    }
    Sprite s = Sprite::FromFile(image.string());
    s.name = Stem(path);
    return s;
}

// The result points into `sprites` and lasts only as long as that vector is alive and unchanged.
// With duplicate names the first one wins.
const Sprite* SpriteSheet::Find(const std::vector<Sprite>& sprites, std::string_view name) {
    for (const Sprite& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Sheets that callers still hold stay alive through their shared_ptr; the next Load reads the
// files again.
void SpriteSheet::ClearCache() { Cache().clear(); }

}  // namespace engine
