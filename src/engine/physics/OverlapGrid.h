#pragma once
// A uniform grid of boxes by layer, for the colliders that only ever need
// overlap tests (triggers with a body of their own, such as walkers and
// shots): they stay out of Box2D's tree, whose every moved leaf is paired
// again with all its neighbours in each step, so a dense crowd would cost
// more than its size. Here a box that moves inside its cells costs a compare,
// and a search reads only the cells of the layers it asks for: a crowd on a
// layer that does not collide with itself never reads its own members.
//
// Boxes are kept per collider (the union of its shapes; the collider keeps
// its place in the grid); a search hands out
// each collider whose box meets the searched one once, in no set order.
// Boxes too large for the grid or with non-finite corners are handed to every
// search of their layer.
#include <box2d/b2_collision.h>

#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider2D;

class OverlapGrid {
public:
    explicit OverlapGrid(float cellSize = 2.0f) : cell_(cellSize) {}

    // Puts `c` on `layer` with `box`, or moves it there. A layer outside
    // 0-31 keeps it out of every search.
    void Place(Collider2D* c, int layer, const b2AABB& box);
    void Remove(Collider2D* c);
    bool Holds(const Collider2D* c) const;
    size_t size() const { return entries_.size() - free_.size(); }

    // Calls `fn(Collider2D*)` for each collider on a layer of `layers` whose
    // box meets `box`. `fn` must not change the grid.
    template <class F>
    void Search(const b2AABB& box, uint32_t layers, F&& fn) {
        ++stamp_;
        if (stamp_ == 0) ResetStamps();
        const uint32_t want = layers & present_;
        if (!want) return;
        Range r;
        const bool bounded = CellRange(box, r);
        for (uint32_t bits = want; bits;) {
            const int layer = std::countr_zero(bits);
            bits &= bits - 1;
            const Layer& l = layers_[layer];
            auto offer = [&](uint32_t index) {
                Entry& e = entries_[index];
                if (e.stamp == stamp_) return;
                e.stamp = stamp_;
                if (e.far || !bounded || b2TestOverlap(e.box, box)) fn(e.collider);
            };
            for (uint32_t index : l.far) offer(index);
            // A search wider than the layer has members reads the members.
            if (!bounded || r.Cells() > l.members.size()) {
                for (uint32_t index : l.members) offer(index);
                continue;
            }
            for (int32_t y = r.y0; y <= r.y1; ++y)
                for (int32_t x = r.x0; x <= r.x1; ++x) {
                    auto it = cells_.find(Key(layer, x, y));
                    if (it == cells_.end()) continue;
                    for (uint32_t index : it->second) offer(index);
                }
        }
    }

private:
    struct Range {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        uint64_t Cells() const { return static_cast<uint64_t>(x1 - x0 + 1) * static_cast<uint64_t>(y1 - y0 + 1); }
    };
    struct Entry {
        Collider2D* collider = nullptr;
        b2AABB box{};
        int layer = -1;  // -1: in no layer
        bool far = false;
        Range range;
        uint32_t stamp = 0;
        uint32_t memberAt = 0;  // its place in its layer's member list
    };
    struct Layer {
        std::vector<uint32_t> members;  // every entry of the layer
        std::vector<uint32_t> far;      // entries in no cell
    };

    static uint64_t Key(int layer, int32_t x, int32_t y) {
        return (static_cast<uint64_t>(layer) << 58) ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 29) ^
               static_cast<uint64_t>(static_cast<uint32_t>(y));
    }
    // The cells `box` covers; false when it is not finite or too wide.
    bool CellRange(const b2AABB& box, Range& out) const;
    void Take(uint32_t index);  // out of its cells and its layer
    void Put(uint32_t index);   // into the cells and the layer it names
    void ResetStamps();

    float cell_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    Layer layers_[32];
    uint32_t present_ = 0;  // the layers with members
    uint32_t stamp_ = 0;
};

}  // namespace engine
