/*
 * Holds the entered text and focus state, and copies the text to the text component. Typing passes
 * through Update, which changes the text, refreshes the display and then signals; LateUpdate
 * places the caret afterwards. Focus is tied to the event system's selection, so activation
 * selects this object and losing the selection ends the edit. Each way out clears the focus flag
 * before emitting onEndEdit, which keeps it to one signal per edit.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

size_t Utf8Length(const std::string& s) { return DecodeUtf8(s).size(); }

std::string Utf8DropLast(const std::string& s) {
    auto cps = DecodeUtf8(s);
    if (cps.empty()) return s;
    // The second value of a decoded entry is its byte offset, so a multi-byte character goes as a
    // whole: "né" is cut at byte 1.
    return s.substr(0, cps.back().second);
}

void InputField::SetText(const std::string& t) {
    std::string v = t;
    if (characterLimit > 0) {
        auto cps = DecodeUtf8(v);
        if (cps.size() > static_cast<size_t>(characterLimit))
            v = v.substr(0, cps[static_cast<size_t>(characterLimit)].second);
    }
    // Compared after trimming, so text that ends up the same sends no signal.
    if (v == text_) return;
    text_ = v;
    Refresh();
    onValueChanged.Emit(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    blink_ = 0;
    EventSystem::Current().SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection, because deselecting can call OnDeselect, which must then find
    // nothing left to end.
    focused_ = false;
    if (EventSystem::Current().selected() == gameObject()) EventSystem::Current().SetSelected(nullptr);
    onEndEdit.Emit(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Emit(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // A field that stops being interactable while typed into ends its edit and ignores this
    // frame's input.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const Input& in = Input::Current();
    std::string next = text_;
    if (!in.textInput().empty()) {
        // Append whole code points up to the limit.
        auto cps = DecodeUtf8(in.textInput());
        const std::string& typed = in.textInput();
        for (size_t i = 0; i < cps.size(); ++i) {
            if (characterLimit > 0 && Utf8Length(next) >= static_cast<size_t>(characterLimit)) break;
            const size_t from = cps[i].second;
            const size_t to = i + 1 < cps.size() ? cps[i + 1].second : typed.size();
            // The first byte is enough: line breaks are single bytes in UTF-8 and never occur
            // inside a longer character.
            const char c = typed[from];
            if (c == '\n' || c == '\r') continue;
            next += typed.substr(from, to - from);
        }
        blink_ = 0;
    }
    if (in.GetKeyDown(SDLK_BACKSPACE) && !next.empty()) {
        next = Utf8DropLast(next);
        blink_ = 0;
    }
    // Typing and Backspace within one frame give at most one signal, and none if they cancel out.
    if (next != text_) {
        text_ = next;
        Refresh();
        onValueChanged.Emit(text_);
    }
    // Checked last, so onEndEdit carries the text typed in this same frame.
    if (in.GetKeyDown(SDLK_RETURN) || in.GetKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

Image* InputField::Caret() {
    if (caret_) return caret_.get();
    Text* t = textComponent.get();
    if (!t) return nullptr;
    GameObject* go = GameObject::Create("Caret", t->gameObject());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // With the pivot at the top left, the anchored position is the caret's top left corner.
    rt->pivot = {0, 1};
    auto* img = go->AddComponent<Image>();
    // Otherwise the caret could take the clicks meant for the field.
    img->raycastTarget = false;
    caret_ = Ref<Image>(img);
    return img;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
    Text* t = textComponent.get();
    if (!t) return;
    Image* caret = Caret();
    if (!caret) return;
    // Unscaled time keeps the caret blinking when game time is slowed or stopped.
    blink_ += Time::unscaledDeltaTime();
    const bool show = focused_ && std::fmod(blink_, 1.0f) < 0.5f;
    caret->SetEnabled(show);
    if (!show) return;
    RectTransform* trt = t->rectTransform();
    const float scale = std::fabs(t->transform().lossyScale().y);
    // The caret height is divided by the scale to get the text's own units; without a usable one,
    // 1.2 times the font size stands in.
    const float h = t->caretHeight() > 0 && scale > 0 ? t->caretHeight() / scale : t->fontSize * 1.2f;
    Vector2 local = trt->ScreenToLocal(t->caretPosition());
    if (t->text.empty()) {
        // No layout yet for an empty text: the start of the box by its alignment.
        const UiRect r = trt->rect();
        // Alignments are numbered row by row in threes: 4 gives column 1 and row 1, so 0.5 both
        // ways.
        const float fx = static_cast<float>(static_cast<int>(t->alignment) % 3) * 0.5f;
        const float fy = static_cast<float>(static_cast<int>(t->alignment) / 3) * 0.5f;
        local = {r.x + r.width * fx, r.yMax() - (r.height - h) * fy};
    }
    RectTransform* crt = caret->rectTransform();
    const UiRect pr = trt->rect();
    // The caret is anchored to the box's centre, so the centre is subtracted: at local x 30 in a
    // box from 0 to 200, it sits at -68, including the gap of 2.
    crt->anchoredPosition = {local.x - pr.center().x + 2, local.y - pr.center().y};
    crt->sizeDelta = {std::max(3.0f, t->fontSize * 0.08f), h};
    caret->color = caretColor;
}

}  // namespace engine::ui
