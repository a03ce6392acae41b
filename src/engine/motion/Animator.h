#pragma once
// A named-state animator: Play("ShowPopup") runs that state's tweens on the
// object, in unscaled time by default (popups keep moving while the game is
// paused) or on scaled game time, and tells when the state has ended.
//
// States are registered by name, for every animator (RegisterState) or for
// one (AddState). A state is a builder that sets the start pose and returns a
// sequence made with the animator's channel tweens (ScaleTo, MoveBy, FadeTo);
// the animator runs it with its own time mode. The built-in states:
//
//   ShowPopup / HidePopup              scale 0.7 <-> 1 with a fade
//   ShowPopupCenter / HidePopupCenter  scale 0 <-> 1 from the centre
//   ShowPopupBottom / HidePopupBottom  slide up from below the screen / back down
//   ShowPopupCover / HidePopupCover    fade in / out (a full-screen cover)
//   ShowStarEndGame                    a star popping in (0 -> 1.25 -> 1)
//
// Shows last 0.3 s, hides 0.2 s (cover 0.25 s); the star 0.4 s.
//
// Channels: the animator moves scale, position and alpha through an
// AnimatorChannels set. By default, scale is the Transform's local scale;
// position is a ui::RectTransform's anchored position (y up, canvas pixels)
// when the object has one, else the Transform's local position; alpha is a
// ui::CanvasGroup's alpha when the object has one, else there is no alpha and
// fades do nothing. `belowScreen` is the offset that hides the object under
// the screen: (0, -1920) for a rect, (0, -19.2) world units (y up) for a
// Transform. Replace any channel with SetChannels.
//
// Playing a state stops the one before. Disabling the animator pauses its
// state; enabling resumes it.
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tween.h"

namespace engine {

struct AnimatorChannels {
    std::function<Vector3()> getScale;
    std::function<void(Vector3)> setScale;
    std::function<Vector2()> getPosition;
    std::function<void(Vector2)> setPosition;
    std::function<float()> getAlpha;  // empty: no alpha channel
    std::function<void(float)> setAlpha;
    Vector2 belowScreen{0, -19.2f};
    // The pose the object rests at when shown (read when the channels are set).
    Vector2 restPosition{};
};

class Animator : public Component {
public:
    using StateBuilder = std::function<SequencePtr(Animator&)>;

    // true: unscaled (real) time, the popup default; false: scaled game time.
    bool unscaledTime = true;

    static void RegisterState(const std::string& name, StateBuilder builder);
    static bool StateExists(const std::string& name);
    void AddState(const std::string& name, StateBuilder builder);
    bool HasState(const std::string& name) const;

    // Starts a state; false, with a warning, when no state has that name.
    bool Play(const std::string& state, std::function<void()> onEnd = nullptr);
    // Stops the state where it is (no end).
    void Stop();
    // Jumps the running state to its end (fires the end).
    void Finish();

    const std::string& currentState() const { return current_; }
    bool IsPlaying() const;
    bool IsPlaying(const std::string& state) const { return current_ == state && IsPlaying(); }
    // The current state has run to its end.
    bool HasEnded() const { return ended_; }
    bool HasEnded(const std::string& state) const { return current_ == state && ended_; }
    // Progress of the current state, 0..1.
    float normalizedTime() const;
    // Emitted with the state's name when a state ends.
    Signal<const std::string&> stateEnded;

    // Channels (resolved on first use).
    AnimatorChannels& channels();
    void SetChannels(AnimatorChannels channels);

    // Tweens on the channels, for state builders (linked to this animator).
    TweenPtr ScaleTo(Vector3 to, float duration);
    TweenPtr ScaleTo(float uniform, float duration) { return ScaleTo(Vector3{uniform, uniform, 1}, duration); }
    TweenPtr MoveTo(Vector2 to, float duration);
    TweenPtr FadeTo(float alpha, float duration);
    // Instant pose changes for a state's start.
    void SetScale(Vector3 s);
    void SetScale(float uniform) { SetScale(Vector3{uniform, uniform, 1}); }
    void SetPosition(Vector2 p);
    void SetAlpha(float a);
    Vector2 restPosition() { return channels().restPosition; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static std::map<std::string, StateBuilder>& Registry();
    const StateBuilder* FindState(const std::string& name) const;
    void ResolveChannels();

    std::map<std::string, StateBuilder> own_;
    AnimatorChannels channels_;
    bool channelsResolved_ = false;
    std::string current_;
    SequencePtr running_;
    bool ended_ = false;
    std::function<void()> onEnd_;
};

}  // namespace engine
