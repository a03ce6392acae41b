/*
 * Turns a state name into a running tween sequence on one game object. Play finds a builder, stops
 * the state before it, lets the builder set the start pose and return a sequence, then hooks that
 * sequence's end. The built-in builders move the object only through the channels, which are
 * resolved once and shared by the pose setters and the tween makers. A finished sequence stays in
 * running_ until Stop or the next Play, so ended_ is what tells a finished state from a playing
 * one.
 */
#include "engine/motion/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/motion/TweenManager.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr float kShow = 0.3f;
constexpr float kHide = 0.2f;
constexpr float kCover = 0.25f;

std::map<std::string, Animator::StateBuilder> BuiltInStates() {
    std::map<std::string, Animator::StateBuilder> s;
    // The fade joins the scale at time 0 and lasts 0.3 * 0.6 = 0.18 s, so the popup is opaque
    // while it still grows; the sequence as a whole lasts 0.3 s.
    s["ShowPopup"] = [](Animator& a) {
        a.SetScale(0.7f);
        a.SetAlpha(0);
        return Tweens::NewSequence()
            ->Append(a.ScaleTo(1.0f, kShow)->SetEase(Ease::OutBack))
            ->Join(a.FadeTo(1, kShow * 0.6f)->SetEase(Ease::Linear));
    };
    // Sets no start pose, unlike the show states: the tweens read their start values when they
    // begin, so a hide that cuts a show short goes on from the pose reached.
    s["HidePopup"] = [](Animator& a) {
        return Tweens::NewSequence()
            ->Append(a.ScaleTo(0.7f, kHide)->SetEase(Ease::InBack))
            ->Join(a.FadeTo(0, kHide)->SetEase(Ease::Linear));
    };
    s["ShowPopupCenter"] = [](Animator& a) {
        a.SetScale(0.0f);
        a.SetAlpha(1);
        return Tweens::NewSequence()->Append(a.ScaleTo(1.0f, kShow)->SetEase(Ease::OutBack));
    };
    s["HidePopupCenter"] = [](Animator& a) {
        return Tweens::NewSequence()->Append(a.ScaleTo(0.0f, kHide)->SetEase(Ease::InBack));
    };
    s["ShowPopupBottom"] = [](Animator& a) {
        Vector2 rest = a.restPosition();
        a.SetScale(1.0f);
        a.SetAlpha(1);
        // On a rect resting at (0, 100) the slide starts at (0, 100 - 1920) = (0, -1820) and
        // returns to (0, 100).
        a.SetPosition(rest + a.channels().belowScreen);
        return Tweens::NewSequence()->Append(a.MoveTo(rest, kShow)->SetEase(Ease::OutCubic));
    };
    s["HidePopupBottom"] = [](Animator& a) {
        Vector2 below = a.restPosition() + a.channels().belowScreen;
        return Tweens::NewSequence()->Append(a.MoveTo(below, kHide)->SetEase(Ease::InCubic));
    };
    s["ShowPopupCover"] = [](Animator& a) {
        a.SetAlpha(0);
        return Tweens::NewSequence()->Append(a.FadeTo(1, kCover)->SetEase(Ease::Linear));
    };
    s["HidePopupCover"] = [](Animator& a) {
        return Tweens::NewSequence()->Append(a.FadeTo(0, kCover)->SetEase(Ease::Linear));
    };
    s["ShowStarEndGame"] = [](Animator& a) {
        a.SetScale(0.0f);
        a.SetAlpha(1);
        return Tweens::NewSequence()
            ->Append(a.ScaleTo(1.25f, 0.25f)->SetEase(Ease::OutQuad))
            ->Append(a.ScaleTo(1.0f, 0.15f)->SetEase(Ease::InQuad));
    };
    return s;
}
}  // namespace

// Built on the first call, so a state registered during static initialisation still finds the
// built-in ones in place and can replace them.
std::map<std::string, Animator::StateBuilder>& Animator::Registry() {
    static std::map<std::string, StateBuilder> registry = BuiltInStates();
    return registry;
}

void Animator::RegisterState(const std::string& name, StateBuilder builder) { Registry()[name] = std::move(builder); }

bool Animator::StateExists(const std::string& name) { return Registry().count(name) > 0; }

void Animator::AddState(const std::string& name, StateBuilder builder) { own_[name] = std::move(builder); }

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

// The animator's own states come first, so AddState("ShowPopup") overrides the shared one for this
// object alone. The pointer refers into the map and ends with its entry.
const Animator::StateBuilder* Animator::FindState(const std::string& name) const {
    if (auto it = own_.find(name); it != own_.end()) return &it->second;
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) return &it->second;
    return nullptr;
}

// Runs once, so a RectTransform or CanvasGroup added to the object later is not picked up. The
// lambdas hold raw component pointers and must not be called after those components are gone.
void Animator::ResolveChannels() {
    channelsResolved_ = true;
    GameObject* obj = gameObject();
    Transform* t = &obj->transform();
    channels_.getScale = [t] { return t->localScale; };
    channels_.setScale = [t](Vector3 v) { t->localScale = v; };
    if (auto* rect = obj->GetComponent<ui::RectTransform>()) {
        channels_.getPosition = [rect] { return rect->anchoredPosition; };
        channels_.setPosition = [rect](Vector2 v) { rect->anchoredPosition = v; };
        channels_.belowScreen = {0, -1920};
    } else {
        channels_.getPosition = [t] { return t->localPosition.xy(); };
        channels_.setPosition = [t](Vector2 v) {
            t->localPosition.x = v.x;
            t->localPosition.y = v.y;
        };
        channels_.belowScreen = {0, -19.2f};
    }
    if (auto* group = obj->GetComponent<ui::CanvasGroup>()) {
        channels_.getAlpha = [group] { return group->alpha; };
        channels_.setAlpha = [group](float a) { group->alpha = a; };
    } else {
        channels_.getAlpha = nullptr;
        channels_.setAlpha = nullptr;
    }
    // Must be read before a state moves the object: HidePopupBottom leaves it below the screen,
    // and the next show needs the place it had before that.
    channels_.restPosition = channels_.getPosition();
}

AnimatorChannels& Animator::channels() {
    if (!channelsResolved_) ResolveChannels();
    return channels_;
}

// Marking the set as resolved keeps channels() from replacing it with the defaults.
void Animator::SetChannels(AnimatorChannels c) {
    channels_ = std::move(c);
    channelsResolved_ = true;
}

bool Animator::Play(const std::string& state, std::function<void()> onEnd) {
    const StateBuilder* builder = FindState(state);
    if (!builder) {
        Log::Warning("Animator: no state \"" + state + "\" on " + name());
        return false;
    }
    // Stops the old tweens before the builder sets its pose, so they cannot write over it. The old
    // state's onEnd is dropped without being called.
    Stop();
    current_ = state;
    ended_ = false;
    onEnd_ = std::move(onEnd);
    StateBuilder build = *builder;  // the builder may register states
    SequencePtr seq = build(*this);
    if (!seq) seq = Tweens::NewSequence();
    running_ = seq;
    Ref<Animator> self(this);
    seq->SetUnscaled(unscaledTime);
    seq->SetTarget(this);
    seq->SetLink(this);
    std::weak_ptr<Sequence> weak = seq;
    // The sequence owns this callback, so it holds the sequence weakly; a shared pointer would
    // keep it alive through itself. The comparison ignores an end that comes from a sequence no
    // longer current. onEnd_ is moved out first because fn may call Play and set a new one, and
    // self is read again because fn may destroy the animator.
    seq->OnComplete([self, weak, state] {
        Animator* a = self.get();
        if (!a || !a->running_ || a->running_ != weak.lock()) return;
        a->ended_ = true;
        auto fn = std::move(a->onEnd_);
        a->onEnd_ = nullptr;
        if (fn) fn();
        if ((a = self.get())) a->stateEnded.Emit(state);
    });
    // A state played on a disabled animator waits at its start until OnEnable resumes it.
    if (!isActiveAndEnabled()) seq->Pause();
    return true;
}

void Animator::Stop() {
    if (running_) {
        // running_ is emptied before Kill, so a kill callback that asks this animator already sees
        // it stopped.
        SequencePtr r = std::move(running_);
        running_.reset();
        r->Kill(false);
    }
}

// Kill(true) drives the sequence to its end, which runs the callback set in Play; the ended_ test
// keeps a finished state from ending twice.
void Animator::Finish() {
    if (running_ && !ended_) running_->Kill(true);
}

bool Animator::IsPlaying() const { return running_ && running_->IsActive() && !ended_; }

// Position over total length, delay and loops included: 0.15 s into a 0.3 s state gives 0.5. An
// endless sequence has infinite length and stays at 0.
float Animator::normalizedTime() const {
    if (ended_) return 1;
    if (!running_) return 0;
    double len = running_->TotalLength();
    if (len <= 0) return running_->IsComplete() ? 1.0f : 0.0f;
    double p = std::max(0.0, running_->position());
    return static_cast<float>(std::min(1.0, p / len));
}

TweenPtr Animator::ScaleTo(Vector3 to, float duration) {
    auto& c = channels();
    return Tweens::To<Vector3>(c.getScale, c.setScale, to, duration)->SetLink(this);
}

TweenPtr Animator::MoveTo(Vector2 to, float duration) {
    auto& c = channels();
    return Tweens::To<Vector2>(c.getPosition, c.setPosition, to, duration)->SetLink(this);
}

// ShowPopupCover on an object without a CanvasGroup therefore still ends after 0.25 s.
TweenPtr Animator::FadeTo(float alpha, float duration) {
    auto& c = channels();
    if (!c.getAlpha || !c.setAlpha) {
        // No alpha channel: a plain wait of the same length keeps the timing.
        return Tweens::To<float>([] { return 0.0f; }, [](float) {}, 0.0f, duration)->SetLink(this);
    }
    return Tweens::To<float>(c.getAlpha, c.setAlpha, alpha, duration)->SetLink(this);
}

// The three setters skip an empty channel, which a set given to SetChannels may contain.
void Animator::SetScale(Vector3 s) {
    if (auto& c = channels(); c.setScale) c.setScale(s);
}

void Animator::SetPosition(Vector2 p) {
    if (auto& c = channels(); c.setPosition) c.setPosition(p);
}

void Animator::SetAlpha(float a) {
    if (auto& c = channels(); c.setAlpha) c.setAlpha(a);
}

void Animator::OnEnable() {
    if (running_) running_->Play();
}

void Animator::OnDisable() {
    if (running_) running_->Pause();
}

void Animator::OnDestroy() { Stop(); }

}  // namespace engine
