// Every screen that a tab opens, laid out on the 1080 x 1920 canvas: each
// button and toggle lies inside the canvas and, but for the tab bar's own,
// above the tab bar, and no two of them overlap (a scroll view's buttons
// count with the part its mask shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "home/HomeFixture.h"
#include "home/HomeNames.h"
#include "home/ScreenStack.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/map/MapSelectorCell.h"
#include "home/map/MapTemplates.h"
#include "home/templates/HomeScene.h"

namespace {

using namespace quorvel::home;
using engine::GameObject;
using engine::RectF;

struct Placed {
    std::string name;
    RectF rect;  // canvas pixels, y down
    bool tabbar = false;
};

std::string PathOf(GameObject* g) {
    std::string path = g->name;
    for (GameObject* p = g->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// The part of `r` inside every mask above `g`; empty when none shows.
bool Clip(GameObject* g, RectF& r) {
    for (GameObject* p = g->parent(); p; p = p->parent()) {
        if (!p->GetComponent<engine::ui::Mask>()) continue;
        auto* rt = p->GetComponent<engine::ui::RectTransform>();
        if (!rt) continue;
        const RectF m = rt->ScreenRect();
        const float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
        const float x1 = std::min(r.right(), m.right()), y1 = std::min(r.bottom(), m.bottom());
        if (x1 <= x0 || y1 <= y0) return false;
        r = RectF(x0, y0, x1 - x0, y1 - y0);
    }
    return true;
}

// The active buttons and toggles under each root.
std::vector<Placed> Controls(const std::vector<GameObject*>& roots, GameObject* tabbar) {
    engine::ui::Canvas::LayoutAll({1080, 1920});
    std::vector<Placed> out;
    for (GameObject* root : roots)
        for (auto* s : root->GetComponentsInChildren<engine::ui::Selectable>(false)) {
            GameObject* g = s->gameObject();
            if (!g->activeInHierarchy()) continue;
            auto* rt = g->GetComponent<engine::ui::RectTransform>();
            if (!rt) continue;
            RectF r = rt->ScreenRect();
            if (!Clip(g, r)) continue;
            bool inBar = false;
            for (GameObject* p = g; p; p = p->parent()) inBar = inBar || p == tabbar;
            out.push_back({PathOf(g), r, inBar});
        }
    return out;
}

void ExpectLaidOut(const std::vector<Placed>& controls, const char* screen) {
    SCOPED_TRACE(screen);
    ASSERT_FALSE(controls.empty());
    constexpr float kEdge = 0.5f;  // layout rounding
    for (const Placed& c : controls) {
        EXPECT_GE(c.rect.x, -kEdge) << c.name;
        EXPECT_GE(c.rect.y, -kEdge) << c.name;
        EXPECT_LE(c.rect.right(), 1080 + kEdge) << c.name;
        EXPECT_LE(c.rect.bottom(), 1920 + kEdge) << c.name;
        if (!c.tabbar) {
            EXPECT_LE(c.rect.bottom(), kScreenAreaHeight + kEdge) << c.name << " lies under the tab bar";
        }
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const RectF& a = controls[i].rect;
            const RectF& b = controls[j].rect;
            const float w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
            const float h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
            EXPECT_FALSE(w > 1 && h > 1) << controls[i].name << " overlaps " << controls[j].name;
        }
}

class ScreenLayoutTest : public hometest::HomeFixture {
protected:
    HomeController* hub = nullptr;
    GameObject* tabbar = nullptr;

    void SetUp() override {
        HomeFixture::SetUp();
        // The shop tab reads the shipped store catalogue.
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        RegisterHomeScene();
        RegisterMapTemplates();
        engine::Preferences::Shared().SetInt("FirstPlay", 1);
        // A player far enough on that the fight tab shows all its shortcuts.
        Profile().zoneID = 2;
        Profile().stageID = 4;
        engine::SceneManager::LoadScene(HomeController::kSceneName);
        Frames(2);
        hub = HomeController::GetInstance();
        ASSERT_NE(hub, nullptr);
        tabbar = hub->_tabbar->gameObject();
        Frames(80);
    }

    void TearDown() override {
        HomeFixture::TearDown();
        engine::Resources::SetGeneratedRoot("");
    }

    GameObject* Root() const { return hub->gameObject()->parent(); }
    GameObject* Area() const { return hub->screenArea.get(); }
};

TEST_F(ScreenLayoutTest, EveryTabPageKeepsItsControlsApartAndAboveTheBar) {
    const char* names[5] = {"shop", "craft", "fight", "heroes", "castle"};
    for (int tab = 0; tab < 5; ++tab) {
        hub->_tabbar->OpenTab(tab);
        Frames(50);  // the cover's two fades
        GameObject* page = hub->curTab.get();
        ASSERT_NE(page, nullptr);
        GameObject* top = Root()->FindChild("TopBar");
        ASSERT_NE(top, nullptr);
        ExpectLaidOut(Controls({page, top, tabbar}, tabbar), names[tab]);
    }
}

TEST_F(ScreenLayoutTest, EveryScreenATabOpensLiesAboveTheBar) {
    for (const char* screen : {templates::kWorldMap, templates::kCastleScreen, templates::kOldLevelList}) {
        GameObject* g = ScreenStack::Open(screen, Area());
        ASSERT_NE(g, nullptr) << screen;
        Frames(30);
        ExpectLaidOut(Controls({g, tabbar}, tabbar), screen);
        // The zone popup over the world map: its own controls and the bar.
        if (std::string(screen) == templates::kWorldMap) {
            for (auto* cell : g->GetComponentsInChildren<MapSelectorCell>(true))
                if (cell->zoneID == 1) {
                    cell->Refresh();
                    cell->btnSelect->Press();
                }
            Frames(30);
            GameObject* zone = g->FindChild("ZonePopup");
            ASSERT_NE(zone, nullptr);
            ASSERT_TRUE(zone->activeSelf());
            ExpectLaidOut(Controls({zone, tabbar}, tabbar), "ZonePopup");
        }
        ScreenStack::CloseAll(Area());
        Frames(2);
    }
}

TEST_F(ScreenLayoutTest, TheBackKeyClosesTheTopmostScreenFirstAndAnotherTabClosesThemAll) {
    GameObject* map = ScreenStack::Open(templates::kWorldMap, Area());
    ASSERT_NE(map, nullptr);
    Frames(5);
    for (auto* cell : map->GetComponentsInChildren<MapSelectorCell>(true))
        if (cell->zoneID == 1) {
            cell->Refresh();
            cell->btnSelect->Press();
        }
    Frames(40);
    GameObject* zone = map->FindChild("ZonePopup");
    ASSERT_TRUE(zone->activeSelf());
    // The zone popup goes first, then the map under it.
    EXPECT_TRUE(ScreenStack::CloseTop(Area()));
    Frames(40);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(map->activeSelf());
    EXPECT_TRUE(ScreenStack::CloseTop(Area()));
    Frames(2);
    EXPECT_FALSE(ScreenStack::CloseTop(Area())) << "nothing left: the hub asks to quit";
    // A tab closes what lies over the pages.
    ScreenStack::Open(templates::kCastleScreen, Area());
    ScreenStack::Open(templates::kOldLevelList, Area());
    Frames(2);
    hub->_tabbar->OnTabButtonClicked(2);
    Frames(2);
    EXPECT_FALSE(ScreenStack::CloseTop(Area()));
}

}  // namespace
