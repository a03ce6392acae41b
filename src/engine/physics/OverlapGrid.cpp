/*
 * Files colliders' boxes under the grid cells they cover, so that a search reads only nearby ones.
 * A collider's gridEntry_ is its index into entries_; freed indices are reused through free_.
 * Place takes an entry out with Take and files it again with Put only when its layer or cell range
 * changes, and otherwise just stores the new box.
 */
#include "engine/physics/OverlapGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace engine {
namespace {
// Cells a box may cover before it is kept outside them (read by every search
// of its layer instead).
constexpr int64_t kMostCellsPerAxis = 64;
// Cell numbers are kept well inside 32 bits.
constexpr double kCellLimit = 1 << 26;

// Rounds down, so negative coordinates get cells of their own: with a cell of 2, -0.5 falls in
// cell -1 and 0.5 in cell 0. The value must not be NaN, which CellRange rules out.
int32_t CellOf(float v, float cell) {
    const double c = std::floor(static_cast<double>(v) / static_cast<double>(cell));
    return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}
}  // namespace

bool OverlapGrid::CellRange(const b2AABB& box, Range& out) const {
    const float coords[4] = {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
    for (float v : coords)
        if (!std::isfinite(v)) return false;
    out.x0 = CellOf(box.lowerBound.x, cell_);
    out.y0 = CellOf(box.lowerBound.y, cell_);
    out.x1 = CellOf(box.upperBound.x, cell_);
    out.y1 = CellOf(box.upperBound.y, cell_);
    // An inverted box covers no cells and is treated like one with non-finite corners.
    return out.x0 <= out.x1 && out.y0 <= out.y1;
}

bool OverlapGrid::Holds(const Collider2D* c) const { return c->gridEntry_ >= 0; }

void OverlapGrid::Place(Collider2D* c, int layer, const b2AABB& box) {
    if (layer < 0 || layer >= 32) layer = -1;
    uint32_t index;
    if (c->gridEntry_ < 0) {
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        c->gridEntry_ = index;
        Entry& e = entries_[index];
        e = Entry{};
        e.collider = c;
        e.stamp = stamp_;
    } else {
        index = static_cast<uint32_t>(c->gridEntry_);
    }
    Entry& e = entries_[index];
    Range r;
    bool far = !CellRange(box, r);
    // A span of 64 cells still fits; at 65 the entry goes to the far list instead of filling that
    // many cells.
    if (!far && (static_cast<int64_t>(r.x1) - r.x0 >= kMostCellsPerAxis ||
                 static_cast<int64_t>(r.y1) - r.y0 >= kMostCellsPerAxis))
        far = true;
    const bool placed = e.layer >= 0;
    const bool same = placed && e.layer == layer && e.far == far &&
                      (far || (e.range.x0 == r.x0 && e.range.y0 == r.y0 && e.range.x1 == r.x1 && e.range.y1 == r.y1));
    e.box = box;
    if (same) return;
    // Take finds the old cells through the entry's stored layer, far flag and range, so it must
    // run before these are overwritten.
    if (placed) Take(index);
    e.layer = layer;
    e.far = far;
    e.range = r;
    if (layer >= 0) Put(index);
}

void OverlapGrid::Remove(Collider2D* c) {
    if (c->gridEntry_ < 0) return;
    const auto index = static_cast<uint32_t>(c->gridEntry_);
    if (entries_[index].layer >= 0) Take(index);
    entries_[index] = Entry{};
    free_.push_back(index);
    c->gridEntry_ = -1;
}

void OverlapGrid::Put(uint32_t index) {
    Entry& e = entries_[index];
    Layer& l = layers_[e.layer];
    // Each entry remembers its place in the member list, so Take can remove it without a search.
    // Far entries are listed here too; the search stamp keeps them from being offered twice.
    e.memberAt = static_cast<uint32_t>(l.members.size());
    l.members.push_back(index);
    present_ |= 1u << e.layer;
    if (e.far) {
        l.far.push_back(index);
        return;
    }
    for (int32_t y = e.range.y0; y <= e.range.y1; ++y)
        for (int32_t x = e.range.x0; x <= e.range.x1; ++x) cells_[Key(e.layer, x, y)].push_back(index);
}

void OverlapGrid::Take(uint32_t index) {
    Entry& e = entries_[index];
    Layer& l = layers_[e.layer];
    const uint32_t moved = l.members.back();
    // The last member fills the gap and learns its new place. This also works when the removed
    // entry is itself the last.
    l.members[e.memberAt] = moved;
    entries_[moved].memberAt = e.memberAt;
    l.members.pop_back();
    if (l.members.empty()) present_ &= ~(1u << e.layer);
    auto drop = [index](std::vector<uint32_t>& list) {
        if (auto it = std::find(list.begin(), list.end(), index); it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (e.far) {
        drop(l.far);
    } else {
        // Empty cells are kept for the next comer, unless there are far more
        // of them than members (a shot that flew a long way).
        const bool prune = cells_.size() > 4096 + 8 * entries_.size();
        for (int32_t y = e.range.y0; y <= e.range.y1; ++y)
            for (int32_t x = e.range.x0; x <= e.range.x1; ++x)
                if (auto it = cells_.find(Key(e.layer, x, y)); it != cells_.end()) {
                    drop(it->second);
                    if (prune && it->second.empty()) cells_.erase(it);
                }
    }
    e.layer = -1;
}

// Runs when the search counter wraps to 0. Stamps left from long ago could otherwise equal a new
// search's number and hide their entries from it.
void OverlapGrid::ResetStamps() {
    for (Entry& e : entries_) e.stamp = 0;
    stamp_ = 1;
}

}  // namespace engine
