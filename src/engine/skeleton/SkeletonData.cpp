/*
 * Builds SkeletonData from JSON text and caches what was loaded by path. Load finds and reads the
 * file, prepares a resolver that turns image names into sprites, and hands both to Parse. Parse
 * runs ParseInto, which reads bones, slots, skins, events and animations in that order, because
 * later sections refer to earlier ones by index or pointer. A problem in the data is thrown as
 * ParseError, becomes an error text and a null result in Parse, and is logged by Load.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Carries a message from any depth of the parsing helpers up to Parse, so the helpers can return
// plain values.
struct ParseError {
    std::string what;
};

// A missing key and an explicit null both give the fallback, while a wrong type is an error. The
// library's find also reports "not found" on a value that is not an object, so a bone entry that
// is just a number fails later as a bone without a name.
float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw ParseError{std::string("\"") + key + "\" is not a number"};
    return it->get<float>();
}

std::string Str(const json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw ParseError{std::string("\"") + key + "\" is not a text"};
    return it->get<std::string>();
}

Color ColorOf(const json& j, const char* key, Color fallback) {
    std::string text = Str(j, key);
    // An empty text counts as no colour given, not as a bad one.
    if (text.empty()) return fallback;
    auto c = Color::FromHex(text);
    if (!c) throw ParseError{"bad colour \"" + text + "\""};
    return *c;
}

Curve CurveOf(const json& k) {
    std::string c = Str(k, "curve", "linear");
    if (c == "stepped") return Curve::Stepped;
    if (c == "linear") return Curve::Linear;
    throw ParseError{"unknown curve \"" + c + "\""};
}

// Returns a reference into `j`, which must outlive its use. The static empty list gives a missing
// key something lasting to refer to, so callers can loop without a check.
const json& ArrayOf(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw ParseError{std::string("\"") + key + "\" is not a list"};
    return *it;
}

const json& ObjectOf(const json& j, const char* key) {
    static const json empty = json::object();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_object()) throw ParseError{std::string("\"") + key + "\" is not an object"};
    return *it;
}

template <class K>
void SortKeys(std::vector<K>& keys) {
    // The sort is stable, so keys with equal times keep their file order, for example two events
    // both at 0.5.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

template <class K>
float LastTime(const std::vector<K>& keys) {
    // Reads only the last key, so the keys must already be sorted.
    return keys.empty() ? 0.0f : keys.back().time;
}

// The transparent comparator std::less<> lets Load search with a string_view without building a
// string first.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

// Fills `d` step by step and may throw halfway, leaving it partly filled; Parse then discards it.
void ParseInto(SkeletonData& d, const json& root, const SkeletonData::ImageResolver& resolver) {
    if (!root.is_object()) throw ParseError{"not a JSON object"};
    d.name = Str(ObjectOf(root, "skeleton"), "name");

    for (const json& b : ArrayOf(root, "bones")) {
        BoneData bone;
        bone.name = Str(b, "name");
        if (bone.name.empty()) throw ParseError{"a bone without a name"};
        if (d.FindBoneIndex(bone.name) >= 0) throw ParseError{"two bones named \"" + bone.name + "\""};
        std::string parent = Str(b, "parent");
        if (!parent.empty()) {
            // Only bones already added can be found, so a parent must be listed before its
            // children, and a bone cannot name itself. Skeleton::UpdateWorldTransform relies on
            // this order.
            bone.parent = d.FindBoneIndex(parent);
            if (bone.parent < 0)
                throw ParseError{"bone \"" + bone.name + "\" has an unknown parent \"" + parent + "\""};
        } else if (!d.bones.empty()) {
            // Together with the lookup above, this gives exactly one root at index 0: a first bone
            // that names a parent fails there, and a later bone without one fails here.
            throw ParseError{"bone \"" + bone.name + "\" has no parent (only the first bone is the root)"};
        }
        bone.x = Num(b, "x", 0);
        bone.y = Num(b, "y", 0);
        bone.rotation = Num(b, "rotation", 0);
        bone.scaleX = Num(b, "scaleX", 1);
        bone.scaleY = Num(b, "scaleY", 1);
        bone.length = Num(b, "length", 0);
        d.bones.push_back(std::move(bone));
    }
    if (d.bones.empty()) throw ParseError{"no bones"};

    for (const json& s : ArrayOf(root, "slots")) {
        SlotData slot;
        slot.name = Str(s, "name");
        if (slot.name.empty()) throw ParseError{"a slot without a name"};
        if (d.FindSlotIndex(slot.name) >= 0) throw ParseError{"two slots named \"" + slot.name + "\""};
        std::string bone = Str(s, "bone");
        slot.bone = d.FindBoneIndex(bone);
        // A slot with no bone given also ends here, since bones with empty names were refused.
        // Every stored slot.bone is therefore a valid index.
        if (slot.bone < 0) throw ParseError{"slot \"" + slot.name + "\" has an unknown bone \"" + bone + "\""};
        slot.attachment = Str(s, "attachment");
        slot.color = ColorOf(s, "color", Color::White());
        d.slots.push_back(std::move(slot));
    }

    // nlohmann::json sorts object keys by default, so skins, events and animations are stored in
    // name order, not file order.
    for (const auto& [skinName, skinJson] : ObjectOf(root, "skins").items()) {
        if (!skinJson.is_object()) throw ParseError{"skin \"" + skinName + "\" is not an object"};
        auto skin = std::make_shared<Skin>(skinName);
        for (const auto& [slotName, atts] : skinJson.items()) {
            int slot = d.FindSlotIndex(slotName);
            if (slot < 0) throw ParseError{"skin \"" + skinName + "\" names an unknown slot \"" + slotName + "\""};
            if (!atts.is_object())
                throw ParseError{"skin \"" + skinName + "\" slot \"" + slotName + "\" is not an object"};
            for (const auto& [attName, a] : atts.items()) {
                auto att = std::make_shared<RegionAttachment>();
                att->name = attName;
                att->path = Str(a, "image", attName);
                att->x = Num(a, "x", 0);
                att->y = Num(a, "y", 0);
                att->rotation = Num(a, "rotation", 0);
                att->scaleX = Num(a, "scaleX", 1);
                att->scaleY = Num(a, "scaleY", 1);
                att->width = Num(a, "width", 0);
                att->height = Num(a, "height", 0);
                att->color = ColorOf(a, "color", Color::White());
                // Size has no usable default: leaving out width or height gives 0 and is refused.
                if (att->width <= 0 || att->height <= 0) throw ParseError{"attachment \"" + attName + "\" has no size"};
                // An image the resolver cannot find is not an error; the attachment keeps its
                // default sprite and parsing goes on. Without a resolver only the sprite's name is
                // filled in, so data can be parsed without loading images.
                if (resolver) {
                    if (auto sprite = resolver(att->path)) att->sprite = *sprite;
                } else {
                    att->sprite.name = att->path;
                }
                skin->SetAttachment(slot, attName, att);
            }
        }
        d.skins.push_back(std::move(skin));
    }
    // Guarantees that a skin named "default" exists, empty if the text has none.
    if (!d.FindSkin("default")) d.skins.insert(d.skins.begin(), std::make_shared<Skin>("default"));

    for (const auto& [eventName, e] : ObjectOf(root, "events").items()) {
        // Each event is allocated on its own so its address survives growth of the list; animation
        // events below keep raw pointers to it.
        auto ev = std::make_unique<EventData>();
        ev->name = eventName;
        if (!e.is_object()) throw ParseError{"event \"" + eventName + "\" is not an object"};
        // The cast drops the fraction, so 2.9 becomes 2.
        ev->intValue = static_cast<int>(Num(e, "int", 0));
        ev->floatValue = Num(e, "float", 0);
        ev->stringValue = Str(e, "string");
        d.events.push_back(std::move(ev));
    }

    for (const auto& [animName, a] : ObjectOf(root, "animations").items()) {
        if (!a.is_object()) throw ParseError{"animation \"" + animName + "\" is not an object"};
        Animation anim;
        anim.name = animName;
        // Collects the latest key time over all timelines and events, which serves as the clip's
        // length when none is given.
        float last = 0;
        for (const auto& [boneName, tl] : ObjectOf(a, "bones").items()) {
            BoneTimelines t;
            t.bone = d.FindBoneIndex(boneName);
            if (t.bone < 0)
                throw ParseError{"animation \"" + animName + "\" moves an unknown bone \"" + boneName + "\""};
            for (const json& k : ArrayOf(tl, "rotate"))
                t.rotate.push_back({Num(k, "time", 0), Num(k, "angle", 0), CurveOf(k)});
            for (const json& k : ArrayOf(tl, "translate"))
                t.translate.push_back({Num(k, "time", 0), Num(k, "x", 0), Num(k, "y", 0), CurveOf(k)});
            for (const json& k : ArrayOf(tl, "scale"))
                t.scale.push_back({Num(k, "time", 0), Num(k, "x", 1), Num(k, "y", 1), CurveOf(k)});
            // Must come before LastTime, which trusts the order.
            SortKeys(t.rotate);
            SortKeys(t.translate);
            SortKeys(t.scale);
            last = std::max({last, LastTime(t.rotate), LastTime(t.translate), LastTime(t.scale)});
            anim.bones.push_back(std::move(t));
        }
        for (const auto& [slotName, tl] : ObjectOf(a, "slots").items()) {
            SlotTimelines t;
            t.slot = d.FindSlotIndex(slotName);
            if (t.slot < 0)
                throw ParseError{"animation \"" + animName + "\" changes an unknown slot \"" + slotName + "\""};
            // A key without a name stores an empty one, the value Skeleton::SetAttachment takes as
            // showing nothing. Names are not checked against the skins here.
            for (const json& k : ArrayOf(tl, "attachment")) t.attachment.push_back({Num(k, "time", 0), Str(k, "name")});
            for (const json& k : ArrayOf(tl, "color"))
                t.color.push_back({Num(k, "time", 0), ColorOf(k, "color", Color::White()), CurveOf(k)});
            SortKeys(t.attachment);
            SortKeys(t.color);
            last = std::max({last, LastTime(t.attachment), LastTime(t.color)});
            anim.slots.push_back(std::move(t));
        }
        for (const json& k : ArrayOf(a, "events")) {
            std::string evName = Str(k, "name");
            const EventData* data = d.FindEvent(evName);
            if (!data) throw ParseError{"animation \"" + animName + "\" fires an unknown event \"" + evName + "\""};
            Event ev;
            ev.data = data;
            ev.time = Num(k, "time", 0);
            // A key overrides the event's own values one by one: if the event has int 5 and the
            // key gives only a float, the key keeps int 5.
            ev.intValue = static_cast<int>(Num(k, "int", static_cast<float>(data->intValue)));
            ev.floatValue = Num(k, "float", data->floatValue);
            ev.stringValue = Str(k, "string", data->stringValue);
            last = std::max(last, ev.time);
            anim.events.push_back(std::move(ev));
        }
        SortKeys(anim.events);
        // A stated duration wins over the last key, in either direction: keys ending at 0.8 give
        // 0.8, "duration" 1 makes it 1, and 0.5 is accepted too.
        anim.duration = Num(a, "duration", last);
        if (anim.duration < 0) throw ParseError{"animation \"" + animName + "\" has a negative duration"};
        d.animations.push_back(std::move(anim));
    }
}

}  // namespace

// `error` is written only on failure, so the returned pointer is what tells success.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, const ImageResolver& resolver,
                                                  std::string& error) {
    // The false turns off exceptions for malformed text; the parser returns a discarded value
    // instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    try {
        ParseInto(*d, root, resolver);
    } catch (const ParseError& e) {
        error = e.what;
        return nullptr;
    } catch (const json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return d;
}

// The cache key is the path exactly as given, so two spellings of one file are loaded separately.
// Failures are not cached, and a later call tries again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::filesystem::path file = Resources::ResolveWith(path, {".json"});
    if (file.empty()) {
        Log::Error("Skeleton \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Error("Skeleton \"" + std::string(path) + "\" cannot be read");
        return nullptr;
    }
    size_t slash = path.rfind('/');
    const std::string folder = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
    std::string images;
    {
        // The image folder is needed before the resolver can be built, hence this separate early
        // parse. Malformed text gives a discarded value that fails is_object, and Parse below
        // reports the error.
        json root = json::parse(*text, nullptr, false);
        if (root.is_object() && root.contains("skeleton") && root["skeleton"].is_object() &&
            root["skeleton"].contains("images") && root["skeleton"]["images"].is_string())
            images = root["skeleton"]["images"].get<std::string>();
    }
    // The slash makes plain joining work: path "art/hero" with images "parts" gives base
    // "art/parts/", and image "arm" is loaded as "art/parts/arm".
    if (!images.empty() && images.back() != '/') images += '/';
    const std::string base = folder + images;
    std::string skeletonPath(path);
    ImageResolver resolver = [base, skeletonPath](const std::string& image) -> std::optional<Sprite> {
        auto sprite = SpriteSheet::LoadSprite(base + image);
        // Missing images are only logged; the skeleton still loads and is cached.
        if (!sprite) Log::Error("Skeleton \"" + skeletonPath + "\": image \"" + image + "\" not found");
        return sprite;
    };
    std::string error;
    auto data = Parse(*text, resolver, error);
    if (!data) {
        Log::Error("Skeleton \"" + std::string(path) + "\": " + error);
        return nullptr;
    }
    cache.emplace(std::string(path), data);
    return data;
}

// Drops only the cache's own references: skeletons still holding their data keep it, and the next
// Load reads the file again.
void SkeletonData::ClearCache() { Cache().clear(); }

// The -1 for an unknown name is what ParseInto tests, both to refuse duplicates and to catch bad
// references.
int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

// The skin returned is the shared, modifiable one, so changing it affects every skeleton that uses
// this data.
std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& s : skins)
        if (s->name() == skinName) return s;
    return nullptr;
}

// Points into the animations vector, so it is valid only while this data lives and that vector is
// not changed.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
    for (const auto& e : events)
        if (e->name == eventName) return e.get();
    return nullptr;
}

// A result of 0 can mean an unknown clip or one of zero length; FindAnimation tells them apart.
float SkeletonData::Duration(std::string_view animationName) const {
    const Animation* a = FindAnimation(animationName);
    return a ? a->duration : 0.0f;
}

}  // namespace engine
