// The hub's screens in every language the settings offer, laid out and
// measured with the real fonts: no label's text runs outside its box (a
// longer translation shrinks to fit instead).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "home/HomeNames.h"
#include "home/ScreenStack.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/map/MapSelectorCell.h"
#include "home/map/MapTemplates.h"
#include "home/popups/GamePopupController.h"
#include "home/settings/SettingController.h"
#include "home/templates/HomeScene.h"
#include "shell/Lang.h"

namespace {

using namespace quorvel::home;
using engine::GameObject;

// Walks up the ancestors and returns false once the label lies wholly outside one mask. A label
// that is partly cut off still counts as shown, so half-scrolled rows are measured too. Each mask
// is tested on its own, and one without a RectTransform hides nothing.
bool Shown(GameObject* g) {
    for (GameObject* p = g->parent(); p; p = p->parent()) {
        if (!p->GetComponent<engine::ui::Mask>()) continue;
        auto* rt = p->GetComponent<engine::ui::RectTransform>();
        auto* own = g->GetComponent<engine::ui::RectTransform>();
        if (!rt || !own) continue;
        const engine::RectF m = rt->ScreenRect(), r = own->ScreenRect();
        // Touching edges count as outside: with a mask from x 0 to 1080, a label starting at
        // exactly 1080 is not shown.
        if (r.x >= m.right() || r.right() <= m.x || r.y >= m.bottom() || r.bottom() <= m.y) return false;
    }
    return true;
}

class LanguageLayoutTest : public hometest::HomeFixture {
protected:
    std::unique_ptr<engine::RenderBackend> backend;
    HomeController* hub = nullptr;
    std::vector<std::string> overflows;
    // Labels measured over all languages and screens; the test uses it to prove that the loops
    // really reached text.
    size_t measured = 0;

    void SetUp() override {
        HomeFixture::SetUp();
        // The shop tab reads the shipped store catalogue.
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        std::string error;
        // Text layout needs a render backend to measure with. A failed assert here ends SetUp and
        // skips the test body, so Measure never dereferences a null backend.
        backend = engine::SdlRenderer::CreateOffscreen(1080, 1920, error);
        ASSERT_TRUE(backend) << error;
        RegisterHomeScene();
        RegisterMapTemplates();
        engine::Preferences::Shared().SetInt("FirstPlay", 1);
        Profile().zoneID = 2;
        Profile().stageID = 4;
    }

    void TearDown() override {
        // Lang is a singleton and outlives the test, so the last language of the loop would
        // otherwise carry over to later tests in the same process.
        quorvel::shell::Lang::GetInstance()->setLanguage("English");
        HomeFixture::TearDown();
        engine::Resources::SetGeneratedRoot("");
    }

    // Every shown label under `root` whose text runs outside its box.
    void Measure(GameObject* root, const std::string& where) {
        // Layout runs first so that the box sizes and mask rectangles read below belong to the
        // screen as it stands now.
        engine::ui::Canvas::LayoutAll({1080, 1920});
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false)) {
            GameObject* g = t->gameObject();
            if (!g->activeInHierarchy() || !t->isActiveAndEnabled() || t->text.empty() || !Shown(g)) continue;
            const engine::Vector2 box = t->rectTransform()->rect().size();
            // A box without area has no inside to overflow, so it is neither measured nor
            // reported.
            if (box.x <= 0 || box.y <= 0) continue;
            ++measured;
            const engine::ui::TextLayoutResult& laid = t->Layout(*backend, 1, box);
            // Either flag is enough: a text that fits but has brokeWord set is listed as well.
            // Failures are collected instead of asserted, so one run names the labels of every
            // language.
            if (!laid.fits || laid.brokeWord)
                overflows.push_back(where + ": \"" + t->text + "\" in " + g->name + " (" + std::to_string(int(box.x)) +
                                    " x " + std::to_string(int(box.y)) + ")");
        }
    }
};

TEST_F(LanguageLayoutTest, NoTextRunsOutsideItsBoxInAnyOfferedLanguage) {
    for (const auto& language : SettingController::kLanguages) {
        // The language is set before the scene loads, so the hub's screens are built with it
        // rather than switched afterwards.
        quorvel::shell::Lang::GetInstance()->setLanguage(language.name);
        engine::SceneManager::LoadScene(HomeController::kSceneName);
        Frames(2);
        // Fetched again after each load, because the pointer from the previous language belongs to
        // the scene that was replaced.
        hub = HomeController::GetInstance();
        ASSERT_NE(hub, nullptr);
        GameObject* root = hub->gameObject()->parent();
        Frames(80);
        const std::string name = language.name;
        for (int tab = 0; tab < 5; ++tab) {
            hub->_tabbar->OpenTab(tab);
            // Lets the tab change finish its fades before the page is measured.
            Frames(50);
            Measure(root, name + " tab " + std::to_string(tab));
        }
        GameObject* area = hub->screenArea.get();
        for (const char* screen : {templates::kWorldMap, templates::kCastleScreen, templates::kOldLevelList}) {
            GameObject* g = ScreenStack::Open(screen, area);
            ASSERT_NE(g, nullptr);
            Frames(30);
            Measure(g, name + " " + screen);
            // Wrapping the name in std::string compares the characters; two plain char pointers
            // would compare addresses.
            if (std::string(screen) == templates::kWorldMap) {
                for (auto* cell : g->GetComponentsInChildren<MapSelectorCell>(true))
                    if (cell->zoneID == 1) {
                        cell->Refresh();
                        cell->btnSelect->Press();
                    }
                Frames(40);
                // The popup needs its own pass because the map was measured before the press that
                // opens it.
                Measure(g->FindChild("ZonePopup"), name + " ZonePopup");
            }
            // Clears the area so that the next screen is not opened on top of this one.
            ScreenStack::CloseAll(area);
            Frames(2);
        }
        GamePopupController::GetInstance()->ShowPopupSetting();
        Frames(40);
        Measure(GamePopupController::GetInstance()->gameObject(), name + " settings");
    }
    // An empty overflow list would also result from measuring nothing, so more than 900 labels
    // must have been counted over the whole run.
    EXPECT_GT(measured, 9u * 100) << "the screens' labels were measured";
    std::string all;
    for (const std::string& o : overflows) all += "\n  " + o;
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " labels run outside their box:" << all;
}

}  // namespace
