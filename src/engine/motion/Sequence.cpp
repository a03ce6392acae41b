/*
 * Plays a list of tweens on one shared timeline. The building calls all go through Place, which
 * fixes each part's start and length and stretches the sequence's duration. When the base class
 * moves the sequence, RenderAt turns the local time into a position u, collects the times crossed
 * since lastU_ and hands each stop to the parts through Drive. CallbackTimes offers the same times
 * to an enclosing sequence, so nesting keeps callbacks in order.
 */
#include "engine/motion/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0, nullptr, nullptr) { ease_ = Ease::Linear; }

void Sequence::Place(double at, const TweenPtr& part) {
    if (!part) return;
    if (part->loops_ < 0) {
        Log::Warning("Sequence: a part with endless loops plays one loop");
        part->loops_ = 1;
    }
    part->inSequence_ = true;
    if (part->linked_) AddLink(part->link_);
    for (auto& l : part->partLinks_) AddLink(l);
    // The length is fixed here, so a part's delay and loops must be set before it is handed over.
    double length = part->TotalLength();
    parts_.push_back({part, at, length});
    // Inserted parts and callbacks move both marks too: after a 0.5 s part inserted at 1.0, Join
    // starts at 1.0 and, if nothing reached further, Append at 1.5.
    lastStart_ = at;
    end_ = std::max(end_, at + length);
    double total = 0;
    for (auto& p : parts_) total = std::max(total, p.start + p.length);
    SetDuration(std::max(total, ExactDuration()));
}

SequencePtr Sequence::Append(TweenPtr part) {
    double at = end_;
    Place(at, std::move(part));
    return Self();
}

SequencePtr Sequence::Join(TweenPtr part) {
    Place(lastStart_, std::move(part));
    return Self();
}

SequencePtr Sequence::Insert(float at, TweenPtr part) {
    Place(std::max(0.0f, at), std::move(part));
    return Self();
}

// Adds no part, so a Join after it still starts with the previous part; stretching the duration
// makes a trailing interval count.
SequencePtr Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    SetDuration(std::max(ExactDuration(), end_));
    return Self();
}

// The callback is the OnComplete of a zero-length tween, which completes as soon as the sequence
// reaches it.
SequencePtr Sequence::AppendCallback(Callback fn) {
    auto call = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    call->OnComplete(std::move(fn));
    double at = end_;
    Place(at, call);
    return Self();
}

SequencePtr Sequence::InsertCallback(float at, Callback fn) {
    auto call = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    call->OnComplete(std::move(fn));
    Place(std::max(0.0f, at), call);
    return Self();
}

void Sequence::Release() {
    for (auto& p : parts_) p.tween->Release();
    parts_.clear();
    Tween::Release();
}

void Sequence::CallbackTimes(double from, double to, std::vector<double>& out) const {
    Tween::CallbackTimes(from, to, out);
    const double length = ExactDuration();
    if (length <= 0) {
        for (auto& p : parts_) p.tween->CallbackTimes(from - delay(), to - delay(), out);
        return;
    }
    // Each loop of this sequence that overlaps the window, its parts shifted in.
    const double first = std::max(0.0, std::floor((from - delay()) / length));
    const double last = loops() < 0 ? std::numeric_limits<double>::infinity() : loops() - 1.0;
    for (double k = first; k <= last; k += 1) {
        const double base = delay() + k * length;
        if (base >= to) break;
        for (auto& p : parts_) {
            const double off = base + p.start;
            if (off >= to || off + p.length < from) continue;
            if (off > from) out.push_back(off);
            // Only the times added by this part are shifted back to the sequence's clock: with
            // loop base 2 and part start 0.5, a part time of 0.25 becomes 2.75.
            const size_t before = out.size();
            p.tween->CallbackTimes(from - off, to - off, out);
            for (size_t i = before; i < out.size(); ++i) out[i] += off;
        }
    }
}

void Sequence::Drive(Part& p, double u, bool atEnd) {
    // A callback of an earlier part may have killed the sequence during the same pass.
    if (!IsActive()) return;
    const double local = u - p.start;
    // A part that has already been reached is still driven to a negative time when the sequence
    // goes back, so it shows its start value and can complete again.
    if (local < 0 && p.tween->position() < 0) return;  // not reached yet
    // At the end the stored length is used, as u - p.start could round to just below it.
    p.tween->Goto(atEnd ? p.length : std::min(local, p.length));
}

void Sequence::RenderAt(double local, bool reversed) {
    const double length = ExactDuration();
    double u = std::clamp(reversed ? length - local : local, 0.0, length);
    const bool atEnd = u >= length;
    if (atEnd) u = length;
    const bool forward = u >= lastU_;
    const double from = lastU_;
    // Stored before any part is driven, because a callback may move this sequence again.
    lastU_ = u;
    if (!forward) {
        // Going back, the earlier parts are shown last.
        for (size_t i = parts_.size(); i-- > 0;) Drive(parts_[i], u, false);
        return;
    }
    // Walk the window through the times at which parts start and end, so
    // their callbacks run in time order; at each stop, later parts see the
    // value the earlier ones left.
    std::vector<double> stops;  // local: a callback may drive this sequence again
    for (auto& p : parts_) {
        if (p.start + p.length < from || p.start >= u) continue;
        if (p.start > from) stops.push_back(p.start);
        const size_t before = stops.size();
        p.tween->CallbackTimes(from - p.start, u - p.start, stops);
        for (size_t i = before; i < stops.size(); ++i) stops[i] += p.start;
    }
    // Going from 0.1 to 0.5 with one part ending at 0.2 and another starting at 0.3 gives the
    // stops 0.2 and 0.3. The second is found twice, as the part's start and by its CallbackTimes,
    // hence the unique; the last pass then covers 0.5.
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (double t : stops) {
        if (!IsActive()) return;
        if (t >= u) break;
        for (auto& p : parts_) Drive(p, t, false);
    }
    for (auto& p : parts_) Drive(p, u, atEnd);
}

}  // namespace engine
