#pragma once
// Sprites: a whole image, or a named region of a sheet.
//
// A sheet is an image (SVG or PNG) with a small JSON atlas of the same path:
//
//   assets/ui/icons.json
//   {
//     "image": "icons.svg",          // next to the atlas
//     "size": [512, 256],            // the sheet's size the rectangles are measured in
//     "sprites": [
//       {"name": "coin", "x": 0, "y": 0, "w": 128, "h": 128},   // top-left corner, y down
//       {"name": "gem",  "x": 128, "y": 0, "w": 128, "h": 128}
//     ]
//   }
//
// "size" may be left out for a PNG (its pixel size is used). An SVG sheet may
// be rasterised at any size; regions scale with it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RectF.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct Sprite {
    std::string name;
    std::string file;   // full path of the image
    RectF rect;         // region in sheet units; empty: the whole image
    Vector2 sheetSize;  // size `rect` is measured in; 0 x 0: the texture's own pixel size

    bool valid() const { return !file.empty(); }
    bool whole() const { return rect.w <= 0 || rect.h <= 0; }
    // Size in sheet units (0 x 0 for a whole image of unknown size).
    Vector2 size() const { return whole() ? sheetSize : rect.size(); }
    // The region in the pixels of `texture` (the image rasterised at some size).
    RectF SourceIn(const Texture& texture) const;

    // A whole image file; `natural` is its size when known.
    static Sprite FromFile(const std::string& file, Vector2 natural = {});
};

class SpriteSheet {
public:
    // The sheet at a resource path without extension ("ui/icons"): the atlas
    // "ui/icons.json" and its image. Cached by path. Null (one error line) when
    // missing or malformed.
    static std::shared_ptr<const SpriteSheet> Load(std::string_view path);
    // Every sprite at `path`: the sheet's sprites, or a single sprite named after
    // the file for a plain image ("ui/coin" -> .svg or .png). Empty when missing.
    static std::vector<Sprite> LoadAll(std::string_view path);
    // One sprite: a plain image at `path`, or a sheet's sprite as "sheet:name".
    static std::optional<Sprite> LoadSprite(std::string_view path);
    // The sprite with exactly this name in a list, or null.
    static const Sprite* Find(const std::vector<Sprite>& sprites, std::string_view name);
    static void ClearCache();

    // From atlas text; `imageFolder` is where "image" is looked for.
    static std::shared_ptr<SpriteSheet> Parse(std::string_view json, const std::filesystem::path& imageFolder,
                                              std::string& error);

    const Sprite* Find(std::string_view name) const { return Find(sprites_, name); }
    const std::vector<Sprite>& sprites() const { return sprites_; }
    const std::string& imageFile() const { return image_; }
    Vector2 size() const { return size_; }

private:
    std::string image_;
    std::string imageName_;  // as the atlas names it
    Vector2 size_;
    std::vector<Sprite> sprites_;
};

}  // namespace engine
