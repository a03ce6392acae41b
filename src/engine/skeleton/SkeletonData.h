#pragma once
// Shared, read-only data of one kind of skeleton, loaded from our JSON format.
//
// The format (one file per skeleton, e.g. assets/skeletons/archer/archer.json;
// lengths in skeleton units, which are canvas pixels at the reference size,
// y up, angles in degrees counter-clockwise, colours "#RRGGBB" or "#RRGGBBAA"):
//
//   {
//     "skeleton": {"name": "archer", "images": "parts/"},  // images folder, relative to this file
//     "bones": [                                           // parents come before their children
//       {"name": "root"},
//       {"name": "hip", "parent": "root", "x": 0, "y": 120, "rotation": 0,
//        "scaleX": 1, "scaleY": 1, "length": 40}           // all but "name" optional
//     ],
//     "slots": [                                           // setup draw order: first is furthest back
//       {"name": "body", "bone": "hip", "attachment": "body", "color": "#FFFFFFFF"}
//     ],
//     "skins": {
//       "default": {                                       // slot -> attachment name -> region
//         "body": {"body": {"image": "body", "x": 0, "y": 30, "rotation": 0,
//                           "scaleX": 1, "scaleY": 1, "width": 90, "height": 110,
//                           "color": "#FFFFFF"}}           // "image" defaults to the attachment name
//       },
//       "gold": { ... }
//     },
//     "events": {"shoot": {"int": 0, "float": 0, "string": ""}},
//     "animations": {
//       "attack": {
//         "duration": 0.6,                                 // optional: else the last key's time
//         "bones": {
//           "armR": {
//             "rotate":    [{"time": 0, "angle": 0}, {"time": 0.3, "angle": -40, "curve": "stepped"}],
//             "translate": [{"time": 0, "x": 0, "y": 0}],
//             "scale":     [{"time": 0, "x": 1, "y": 1}]
//           }
//         },
//         "slots": {
//           "bow": {"attachment": [{"time": 0, "name": "bow"}, {"time": 0.3, "name": null}],
//                   "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.2, "color": "#FF8080"}]}
//         },
//         "events": [{"time": 0.35, "name": "shoot", "int": 1, "float": 0.5, "string": "arrow"}]
//       }
//     }
//   }
//
// An image is a resource path relative to the images folder without extension
// (an SVG or PNG), or "sheet:sprite" for a sprite of a sheet.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment, empty for none
    Color color = Color::White();
};

class SkeletonData {
public:
    // Finds the image of an attachment; nullopt when missing.
    using ImageResolver = std::function<std::optional<Sprite>(const std::string& image)>;

    // The skeleton at a resource path without extension
    // ("skeletons/archer/archer"). Cached by path; null (one error line) on failure.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    static void ClearCache();
    // From JSON text. Without a resolver, images are left unresolved (logic only).
    static std::shared_ptr<SkeletonData> Parse(std::string_view json, const ImageResolver& resolver,
                                               std::string& error);

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<Skin>> skins;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<Animation> animations;

    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    std::shared_ptr<Skin> FindSkin(std::string_view skinName) const;
    std::shared_ptr<Skin> defaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view animationName) const;
    const EventData* FindEvent(std::string_view eventName) const;
    // The clip's duration in seconds, 0 when there is no such clip.
    float Duration(std::string_view animationName) const;
};

}  // namespace engine
