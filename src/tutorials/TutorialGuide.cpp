/*
 * Carries a guide from entry to its first pointing hand. Enter resets the hand and label, calls
 * OnEnter and starts SlideIn, which waits a frame, calls OnPlace and moves the chat box; the
 * finished move starts TypeText, and the finished text calls OnTextShown. The slide and the typing
 * share the handle typing_, so StopTyping ends whichever is current. Hands are tweened on two
 * targets, the object for scale and its rectangle for position.
 */
#include "tutorials/TutorialGuide.h"

#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"

namespace quorvel::tutorials {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t LetterCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if (!Continuation(c)) ++n;
    return n;
}

std::string FirstLetters(const std::string& text, size_t count) {
    size_t letters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (Continuation(static_cast<unsigned char>(text[i]))) continue;
        // Cuts just before the lead byte of the next letter, so a multi-byte character stays
        // whole. With "héllo" and 2, h and é fill bytes 0 to 2, and the l at byte 3 ends it with
        // substr(0, 3).
        if (letters == count) return text.substr(0, i);
        ++letters;
    }
    return text;
}

engine::Routine ShowTextChat(engine::ui::Text* label, std::string chatText, std::function<void()> callback,
                             std::function<void()> tick) {
    const size_t length = LetterCount(chatText);
    // Twelve letters tick at 0, 5 and 10, about 0.18 s before the full text and 0.2 s more before
    // the callback. An empty text skips the loop but still reaches the callback.
    for (size_t index = 0; index < length; index += TutorialGuide::kLettersPerTick) {
        if (label) label->text = FirstLetters(chatText, index);
        if (tick)
            tick();
        else
            shell::SoundManager::GetInstance()->PlaySound("text_sound");
        co_await engine::WaitSeconds(TutorialGuide::kTickSeconds);
    }
    if (label) label->text = chatText;
    co_await engine::WaitSeconds(TutorialGuide::kTailSeconds);
    if (callback) callback();
}

std::string TutorialGuide::ChatText() const {
    const std::string key = textKey.empty() ? "tutorial_" + std::to_string(tutorialStep) : textKey;
    return shell::Lang::GetInstance()->getString(key);
}

void TutorialGuide::TypeText(engine::ui::Text* label, const std::string& text, std::function<void()> done) {
    // Two routines would write to the same label, so the old one ends first; its callback, which
    // sits at its very end, is then not called.
    StopTyping();
    typing_ = StartCoroutine(ShowTextChat(label ? label : lblChat, text, std::move(done)));
}

void TutorialGuide::StopTyping() { typing_.Stop(); }

bool TutorialGuide::typing() const { return typing_.IsRunning(); }

engine::TweenPtr TutorialGuide::PulseHand(engine::GameObject* hand, Pulse kind) {
    if (!hand) return nullptr;
    // An older pulse would fight the new endless one, and killing it midway leaves an odd size,
    // hence the reset to 1.
    engine::Tweens::Kill(hand);
    hand->transform().localScale = {1, 1, 1};
    return engine::Tweens::Scale(hand, kPulseScale, kPulseSeconds)
        ->SetLoops(-1, kind == Pulse::Yoyo ? engine::LoopType::Yoyo : engine::LoopType::Restart);
}

engine::TweenPtr TutorialGuide::Glide(engine::GameObject* hand, engine::GameObject* target, float seconds,
                                      float delay) {
    if (!hand || !target) return nullptr;
    return GlideTo(hand, CentreOf(target), seconds, delay);
}

engine::TweenPtr TutorialGuide::GlideTo(engine::GameObject* hand, engine::Vector2 target, float seconds, float delay) {
    auto* rt = hand ? hand->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return nullptr;
    // The pulse is bound to the object and an earlier glide to the rectangle, so each needs its
    // own kill.
    engine::Tweens::Kill(hand);
    engine::Tweens::Kill(rt);
    hand->transform().localScale = {1, 1, 1};
    // Canvas points count y downwards and anchored positions upwards: (540, 1790) becomes (540,
    // -1790). The hand has to be anchored at the top-left corner already, since the anchors are
    // not set here as they are in PlaceAt.
    return engine::Tweens::AnchorPos(rt, engine::Vector2{target.x, -target.y}, seconds)->SetDelay(delay);
}

void TutorialGuide::PlaceAt(engine::GameObject* piece, engine::Vector2 canvasPoint) {
    auto* rt = piece ? piece->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = {canvasPoint.x, -canvasPoint.y};
}

engine::Vector2 TutorialGuide::CentreOf(engine::GameObject* control) {
    if (!control) return {};
    auto* rt = control->GetComponent<engine::ui::RectTransform>();
    if (!rt) return {control->transform().position().x, control->transform().position().y};
    const auto r = rt->ScreenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

void TutorialGuide::ShowHand(engine::GameObject* hand, bool show, Pulse kind) {
    if (!hand) return;
    if (!show) {
        engine::Tweens::Kill(hand);
        if (auto* rt = hand->GetComponent<engine::ui::RectTransform>()) engine::Tweens::Kill(rt);
        hand->transform().localScale = {1, 1, 1};
        hand->SetActive(false);
        return;
    }
    hand->SetActive(true);
    PulseHand(hand, kind);
}

void TutorialGuide::OnEnable() {
    if (enterOnEnable) Enter();
}

void TutorialGuide::Enter() {
    ShowHand(handObj, false);
    if (langSkip) langSkip->text = shell::Lang::GetInstance()->getString("skip");
    if (lblChat) lblChat->text.clear();
    OnEnter();
    StopTyping();
    typing_ = StartCoroutine(SlideIn());
}

engine::Routine TutorialGuide::SlideIn() {
    // Places are read once the screen has been laid out with the guide on it.
    co_await engine::NextFrame();
    OnPlace();
    // Read after OnPlace, so a step or key changed there still counts; typeIt keeps its own copy
    // for later.
    const std::string text = ChatText();
    auto typeIt = [this, text] { TypeText(lblChat, text, [this] { OnTextShown(); }); };
    if (!chatBox || !chatPos) {
        typeIt();
        co_return;
    }
    engine::Tweens::Kill(chatBox);
    const engine::Vector3 to = chatPos->transform().position();
    engine::TweenPtr move = chatVerticalOnly ? engine::Tweens::MoveY(chatBox, to.y, kChatMoveSeconds)
                                             : engine::Tweens::Move(chatBox, to, kChatMoveSeconds);
    // The text starts on the guide's own clock, so that hiding the guide stops it.
    move->SetDelay(chatDelay)->OnComplete([typeIt, self = engine::Ref<TutorialGuide>(this)] {
        // The move can end after the guide was hidden or destroyed, as Hide stops the routine but
        // not this tween; typing must not start then.
        if (TutorialGuide* guide = self.get(); guide && guide->isActiveAndEnabled()) typeIt();
    });
}

void TutorialGuide::OnTextShown() { ShowHand(handObj, true, firstHandPulse); }

void TutorialGuide::Hide() {
    StopTyping();
    gameObject()->SetActive(false);
}

}  // namespace quorvel::tutorials
