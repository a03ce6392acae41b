/*
 * Keeps the tab bar's selection, widths and titles. MoveBar alone changes _currentIndex, and it
 * returns false when nothing moves. OpenTab goes on from there to the hub, which shows the page;
 * ChangeTab is the opposite way in, called by the hub, and only moves the bar and stores the tab,
 * so the two do not call each other in a circle. Start has to measure the widths before it opens
 * the first tab, because MoveBar sizes the buttons from them.
 */
#include "home/hub/GameTabbar.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "home/hub/HomeController.h"
#include "shell/ApplicationHelper.h"
#include "shell/GameTouchScreen.h"
#include "shell/Lang.h"

namespace quorvel::home {

namespace {
// Indexed by button position, so the order here and in kTitleKeys must follow _buttonTrans.
constexpr const char* kTabEvents[5] = {"press_shop_tab", "press_craft_tab", "press_fight_tab", "press_heroes_tab",
                                       "press_castle_tab"};
constexpr const char* kTitleKeys[5] = {"shop", "craft", "battle", "heroes", "castle"};
}  // namespace

// A bar 1000 wide with five buttons gives 200 x 1.25 = 250. With no buttons the result is 0, which
// avoids a division by zero.
float GameTabbar::SelectedWidth(float barWidth, int buttons) {
    return buttons > 0 ? barWidth / static_cast<float>(buttons) * 1.25f : 0.0f;
}

// The quarter shares the rest among four buttons: (1000 - 250) x 0.25 = 187.5, and 4 x 187.5 + 250
// fills the bar.
float GameTabbar::OtherWidth(float barWidth, int buttons) {
    return (barWidth - SelectedWidth(barWidth, buttons)) * 0.25f;
}

void GameTabbar::UpdateWidth() {
    engine::ui::RectTransform* rt = _rectTrans.get();
    if (!rt) rt = GetComponent<engine::ui::RectTransform>();
    _tabbarWidth = rt ? rt->size().x : 0;
    _currentTabWidth = SelectedWidth(_tabbarWidth, buttonCount());
    _tabWidth = OtherWidth(_tabbarWidth, buttonCount());
}

void GameTabbar::Start() {
    if (!_rectTrans) _rectTrans = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    UpdateWidth();
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>())
        _defauftTabIndex = static_cast<int>(dm->lastTabSelect);
    // A negative index opens nothing, and one past the end opens the first tab: with five buttons,
    // 7 becomes 0.
    if (_defauftTabIndex >= 0) OpenTab(_defauftTabIndex >= buttonCount() ? 0 : _defauftTabIndex);
    LoadLanguage();
}

void GameTabbar::OnTabButtonClicked(int index) {
    if (!canChangeTab) return;
    if (index >= 0 && index < 5) shell::ApplicationHelper::PostAnalyticsEvent(kTabEvents[index]);
    // A tab button always leads to its page, also from a screen over it.
    if (HomeController* hub = HomeController::GetInstance()) hub->CloseScreens();
    // Does nothing further when this tab is already selected, so the screens over the page had to
    // be closed before this call.
    OpenTab(index);
}

bool GameTabbar::MoveBar(int index) {
    // Has to come before the clamp, whose upper bound would be -1 for an empty bar.
    if (buttonCount() == 0) return false;
    index = std::clamp(index, 0, buttonCount() - 1);
    if (index == _currentIndex) return false;
    _currentIndex = index;
    const bool legacy = !_arrayTitleText.empty();
    for (int i = 0; i < buttonCount(); ++i) {
        const size_t u = static_cast<size_t>(i);
        const bool on = i == index;
        if (engine::ui::RectTransform* b = _buttonTrans[u].get()) {
            // Two quick changes would otherwise leave two size tweens driving the same button.
            engine::Tweens::Kill(b);
            const float w = on ? _currentTabWidth : _tabWidth;
            engine::Tweens::Size(b, engine::Vector2{w, b->sizeDelta.y}, _timeToChangeTabSize);
        }
        if (u < _Cursors.size())
            if (TabbarCursor* c = _Cursors[u].get()) c->Show(on);
        if (legacy && u < _arrayTitleText.size())
            if (engine::ui::Text* t = _arrayTitleText[u].get()) t->gameObject()->SetActive(on);
        if (u < _arrayIcons.size())
            if (engine::ui::Image* icon = _arrayIcons[u].get()) icon->color = on ? _activeColor : _inactiveColor;
    }
    return true;
}

void GameTabbar::OpenTab(int index) {
    if (!MoveBar(index)) return;
    // Passes the clamped index from MoveBar, not the caller's value.
    if (HomeController* hub = HomeController::GetInstance()) hub->ShowTab(_currentIndex);
    if (auto* touch = quorvel::shell::GameTouchScreen::GetInstance())
        if (engine::ui::RectTransform* b = _buttonTrans[static_cast<size_t>(_currentIndex)].get())
            touch->ShowButtonFX(b->gameObject()->transform().position());
}

void GameTabbar::ChangeTab(Tabbar tab) {
    if (!MoveBar(static_cast<int>(tab))) return;
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>()) dm->lastTabSelect = tab;
}

void GameTabbar::LoadLanguage() {
    if (_arrayTitleText.empty()) return;
    shell::Lang* lang = shell::Lang::GetInstance();
    for (size_t i = 0; i < _arrayTitleText.size() && i < 5; ++i)
        if (engine::ui::Text* t = _arrayTitleText[i].get()) t->text = lang->getString(kTitleKeys[i]);
}

// The buttons stand side by side from the bar's left edge at their current widths.
void GameTabbar::LateUpdate() {
    // x is the left edge of the next button. With a pivot of 0.5, a 250 wide button lands at 125
    // and a 187.5 wide neighbour at 250 + 93.75 = 343.75. Running after each frame's updates lets
    // the neighbours slide along while a width is tweened.
    float x = 0;
    for (auto& ref : _buttonTrans) {
        engine::ui::RectTransform* b = ref.get();
        if (!b) continue;
        b->anchoredPosition.x = x + b->sizeDelta.x * b->pivot.x;
        x += b->sizeDelta.x;
    }
}

}  // namespace quorvel::home
