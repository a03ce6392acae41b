#pragma once
// Small layout components: the canvas match by the "isIphoneX" preference,
// a label that shrinks to its text, the tablet tweaks of two zone maps, and
// the daily-gift marker (no behaviour).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class CanvasSacleCheck : public engine::Component {
protected:
    void Start() override;
};

class TextScaler : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Text> _text;
    float width = 0;
    float time = 0.2f;

protected:
    void Start() override;

private:
    engine::Routine Fit();
};

class Zone1UIControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> treeLeft, treeRight;

protected:
    void Start() override;
};

class Zone5UIControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> imgBg;

protected:
    void Start() override;
};

class NewDailyGift : public engine::Component {};

}  // namespace quorvel::screens
