#pragma once
// What every guide shares, in battle and at home: a chat box slides to its
// anchor, its text types itself out five letters at a time with a click, and
// then a pointing hand shows over the one control to press next, pulsing
// until it is pressed.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/motion/Tween.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::tutorials {

// The typewriter: shows the first 0, 5, 10 ... letters of `chatText` (one
// `tick` each, then 0.06 s), then the whole text, waits 0.2 s and calls
// `callback`. Letters are whole UTF-8 characters. Without a tick the click
// sound "text_sound" plays.
engine::Routine ShowTextChat(engine::ui::Text* label, std::string chatText, std::function<void()> callback,
                             std::function<void()> tick = {});

// The number of letters (UTF-8 characters) of `text`, and its first `count`.
size_t LetterCount(const std::string& text);
std::string FirstLetters(const std::string& text, size_t count);

class TutorialGuide : public engine::Component {
public:
    static constexpr int kLettersPerTick = 5;
    static constexpr float kTickSeconds = 0.06f;
    static constexpr float kTailSeconds = 0.2f;
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kChatMoveSeconds = 0.4f;

    // How a hand pulses: restarting from its size each time, or growing and shrinking back.
    enum class Pulse { Restart, Yoyo };

    // The number of the guide's text ("tutorial_" + tutorialStep) unless textKey names one.
    int tutorialStep = 0;
    std::string textKey;
    engine::GameObject* chatBox = nullptr;
    engine::GameObject* chatPos = nullptr;
    engine::ui::Text* lblChat = nullptr;
    engine::GameObject* handObj = nullptr;
    engine::ui::Text* langSkip = nullptr;
    // The first hand's pulse, and the delay before the chat box moves.
    Pulse firstHandPulse = Pulse::Restart;
    float chatDelay = 0.2f;
    // Only the vertical coordinate of the chat box moves.
    bool chatVerticalOnly = false;

    // The localized text of the guide.
    std::string ChatText() const;
    // Types `text` into `label` (the guide's chat label when null), stopping
    // a text still being typed first.
    void TypeText(engine::ui::Text* label, const std::string& text, std::function<void()> done);
    void StopTyping();
    bool typing() const;

    // The hand pulses (scale 1.15 over 0.3 s, endlessly).
    static engine::TweenPtr PulseHand(engine::GameObject* hand, Pulse kind);
    // The hand moves to `target`'s place (a point of the canvas, pixels
    // from the top-left corner) over `seconds`, after `delay`.
    static engine::TweenPtr Glide(engine::GameObject* hand, engine::GameObject* target, float seconds, float delay = 0);
    static engine::TweenPtr GlideTo(engine::GameObject* hand, engine::Vector2 target, float seconds, float delay = 0);
    // Puts a piece of the guide (placed from the top-left corner of a
    // full-screen panel) on a point of the canvas.
    static void PlaceAt(engine::GameObject* piece, engine::Vector2 canvasPoint);
    static void PlaceAt(engine::GameObject* piece, engine::Vector3 canvasPoint) {
        PlaceAt(piece, engine::Vector2{canvasPoint.x, canvasPoint.y});
    }
    // The middle of a control on the screen (its position when it has no rectangle).
    static engine::Vector2 CentreOf(engine::GameObject* control);
    // Shows or hides a hand; hiding stops its tweens and puts its size back.
    static void ShowHand(engine::GameObject* hand, bool show, Pulse kind = Pulse::Restart);

    // The entry: hide the hands, empty the chat label, move the chat box to
    // its anchor, type the text, then OnTextShown.
    void Enter();
    // Hides the whole guide.
    void Hide();

protected:
    void OnEnable() override;
    // After the text: the first hand shows.
    virtual void OnTextShown();
    // At entry, before the chat box moves: hide what waits for its step.
    virtual void OnEnter() {}
    // A frame later, once laid out: put hands and press areas on their controls.
    virtual void OnPlace() {}
    // The guide starts by itself when its object shows.
    bool enterOnEnable = true;

private:
    engine::Routine SlideIn();
    engine::RoutineHandle typing_;
};

}  // namespace quorvel::tutorials
