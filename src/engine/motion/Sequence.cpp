#include "engine/motion/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0, nullptr, nullptr) { ease_ = Ease::Linear; }

void Sequence::Place(double at, TweenPtr part) {
    if (!part) return;
    if (part->loops_ < 0) {
        Log::Warning("Sequence: a part with endless loops plays one loop");
        part->loops_ = 1;
    }
    part->inSequence_ = true;
    double length = part->TotalLength();
    parts_.push_back({part, at, length});
    lastStart_ = at;
    end_ = std::max(end_, at + length);
    double total = 0;
    for (auto& p : parts_) total = std::max(total, p.start + p.length);
    SetDuration(static_cast<float>(total));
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

SequencePtr Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    double total = std::max(static_cast<double>(Duration()), end_);
    SetDuration(static_cast<float>(total));
    return Self();
}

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

void Sequence::Render(float progress, bool) {
    const double u = static_cast<double>(progress) * Duration();
    const bool forward = u >= lastU_;
    lastU_ = u;
    auto drive = [&](Part& p) {
        if (!IsActive()) return;
        double local = u - p.start;
        if (local < 0 && p.tween->position() < 0) return;  // not reached yet
        p.tween->Goto(std::min(local, p.length));
    };
    // Later parts see the value the earlier ones left when moving forward;
    // going back, the earlier parts are shown last.
    if (forward) {
        for (size_t i = 0; i < parts_.size(); ++i) drive(parts_[i]);
    } else {
        for (size_t i = parts_.size(); i-- > 0;) drive(parts_[i]);
    }
}

}  // namespace engine
