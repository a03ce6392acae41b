#pragma once
// A toggle of a tab bar: colours its title, icon and background by state and
// lifts itself while selected.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quorvel::shell {

class TabarToggle : public engine::Component {
public:
    engine::Ref<engine::ui::Toggle> _toggle;
    engine::Ref<engine::ui::Text> _txtTitle;
    engine::Ref<engine::ui::Image> _imgIcon, _imgBG;
    engine::Color _bgActiveColor{255, 255, 255, 255}, _bgInactiveColor{255, 255, 255, 0};
    engine::Color _iconActiveColor{255, 255, 255, 255}, _iconInactiveColor{170, 160, 180, 255};
    engine::Color _textActiveColor{255, 216, 88, 255}, _textInactiveColor{210, 200, 220, 255};
    engine::Vector3 starPos{};
    int MoveY = -10;

    void UpdateState(bool isOn);
    void OnValueChanged(engine::ui::Toggle* toggle);

protected:
    void Awake() override;
    void Start() override;

private:
    bool started_ = false;
};

}  // namespace quorvel::shell
