#pragma once
// A one-line text entry. A click focuses it; while focused, typed text
// (Input::textInput) is appended up to `characterLimit` characters (0: no
// limit), Backspace removes the last character, Enter ends the edit. The
// caret blinks after the last character. `placeholder` shows while empty.
#include <string>

#include "engine/Signal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Color caretColor{60, 40, 20, 255};
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void OnDeselect() override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Refresh();
    Image* Caret();
    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
    Ref<Image> caret_;
};

// The number of code points in UTF-8 text, and the text without its last one.
size_t Utf8Length(const std::string& s);
std::string Utf8DropLast(const std::string& s);

}  // namespace engine::ui
