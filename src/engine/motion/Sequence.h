#pragma once
// A tween made of tweens, for chaining: parts placed one after another
// (Append), beside the previous part (Join) or at a given time (Insert), plus
// intervals and callbacks.
//
//   Tweens::Sequence()
//       ->Append(Tweens::Scale(star, 1.2f, 0.25f))
//       ->Append(Tweens::Scale(star, 1.0f, 0.15f))
//       ->AppendCallback([] { ... });
//
// A part handed to a sequence leaves the tween manager: the sequence drives
// it, on the sequence's time (scaled or unscaled) and loops; the part's own
// delay counts inside its slot, its ease shapes its own value, and endless
// loops of a part count as one. Parts start reading their start values when
// the sequence reaches them. The sequence itself runs linearly (its ease is
// ignored). Kill-by-target sees the sequence's target, not its parts'.
//
// Times are kept in double throughout, so the end of the sequence is the end
// of its last part: reaching the end plays every part (and every callback)
// to its end. When one frame crosses several parts' start, loop or end
// times (a high time scale, a long frame), the sequence stops at each of
// those times in turn, so callbacks run in time order; parts that share a
// time run in the order they were added.
//
// A sequence takes the links of its parts: once an object that one of its
// parts is linked to is destroyed, the whole sequence dies silently, with no
// further callbacks, as a single tween does.
#include <memory>
#include <vector>

#include "engine/motion/Tween.h"

namespace engine {

using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
public:
    Sequence();

    SequencePtr Append(TweenPtr part);
    SequencePtr Join(TweenPtr part);  // starts with the previous part
    SequencePtr Insert(float at, TweenPtr part);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(Callback fn);
    SequencePtr InsertCallback(float at, Callback fn);

    size_t PartCount() const { return parts_.size(); }

    void CallbackTimes(double from, double to, std::vector<double>& out) const override;

protected:
    void RenderAt(double local, bool reversed) override;
    void Release() override;

private:
    struct Part {
        TweenPtr tween;
        double start;
        double length;
    };
    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    void Place(double at, const TweenPtr& part);
    void Drive(Part& p, double u, bool atEnd);

    std::vector<Part> parts_;
    double end_ = 0;        // where the next Append goes
    double lastStart_ = 0;  // where a Join goes
    double lastU_ = -1;
};

}  // namespace engine
