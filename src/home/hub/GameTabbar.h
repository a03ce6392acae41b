#pragma once
// The bar of five tab buttons at the bottom of the home hub. The selected
// button is wider, shows its title and its cursor and has its icon in the
// active colour; the bar opens the tab last used when the hub starts.
#include <vector>

#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/hub/TabbarCursor.h"

namespace quorvel::home {

class GameTabbar : public engine::Component {
public:
    using Tabbar = data::HomeTab;

    std::vector<engine::Ref<engine::ui::RectTransform>> _buttonTrans;
    std::vector<engine::Ref<engine::ui::Text>> _arrayTitleText;
    std::vector<engine::Ref<engine::ui::Image>> _arrayIcons;
    std::vector<engine::Ref<TabbarCursor>> _Cursors;
    engine::Color _activeColor{255, 236, 170, 255};
    engine::Color _inactiveColor{150, 140, 130, 255};
    float _timeToChangeTabSize = 0.3f;
    int _defauftTabIndex = 2;
    int _currentIndex = -1;
    engine::Ref<engine::ui::RectTransform> _rectTrans;
    float _tabbarWidth = 0, _tabWidth = 0, _currentTabWidth = 0;
    bool canChangeTab = true;

    // The selected width W / n x 1.25 and the others' (W - selected) x 0.25.
    static float SelectedWidth(float barWidth, int buttons);
    static float OtherWidth(float barWidth, int buttons);

    void OnTabButtonClicked(int index);
    void OpenTab(int index);
    void ChangeTab(Tabbar tab);
    void UpdateWidth();
    void LoadLanguage();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // False when the bar already shows that button.
    bool MoveBar(int index);
    int buttonCount() const { return static_cast<int>(_buttonTrans.size()); }
};

}  // namespace quorvel::home
