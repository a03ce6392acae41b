/*
 * Registers a builder that assembles the start scene in code: title, loading bar, status and error
 * lines, save notice and start button, all under one canvas root. The builder takes no launch
 * decision itself. It creates the widgets in their waiting form and hands references to
 * SplashController, which drives them from then on. A small component on the same root scales the
 * start button while it can be pressed.
 */
#include "screens/SplashScene.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "online/LoginController.h"
#include "screens/MainController.h"
#include "screens/SplashController.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"
#include "store/AdsManager.h"

namespace quorvel::screens {
namespace {
using namespace engine;
using namespace engine::ui;

// The start button breathes while it waits for a tap (unscaled time).
class StartButtonPulse : public Component {
public:
    Ref<Button> button;

protected:
    void Update() override {
        Button* b = button.get();
        if (!b) return;
        // The scale swings between 0.96 and 1.04, one full breath in about 2.1 seconds (2 pi / 3).
        // While the button is disabled the factor is exactly 1, so a button switched off in
        // mid-breath returns to its normal size on the next update.
        const float s =
            b->interactable ? 1.0f + 0.04f * std::sin(static_cast<float>(Time::unscaledTime()) * 3.0f) : 1.0f;
        b->transform().localScale = {s, s, 1};
    }
};

}  // namespace

void RegisterSplashScene() {
    SceneManager::Register(SplashController::kSceneName, [](Scene&) {
        GameObject* root = GameObject::Create("SplashCanvas");
        root->AddComponent<RectTransform>();
        auto* canvas = root->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = 0;  // the scene matches the screen width

        GameObject* bg = shell::ScreenKit::Fill(root, "Background");
        shell::ScreenKit::AddImage(bg, "title_background")->raycastTarget = false;

        shell::ScreenKit::Label(root, "QUORVEL", {40, 420, 1000, 220},
                                {.size = 168, .color = shell::ScreenKit::kGold, .outline = 10})
            ->raycastTarget = false;

        // The loading bar: a gold frame around a filled bar.
        GameObject* frame = shell::ScreenKit::Place(root, "BarFrame", 150, 1720, 780, 80);
        shell::ScreenKit::AddSliced(frame, "bar_frame", Border{24, 24, 24, 24}, 1.0f)->raycastTarget = false;
        // The fill sits 14 units inside the frame on each side: 14 + 752 + 14 = 780 across and 14
        // + 52 + 14 = 80 down. A new frame size needs new numbers here too.
        GameObject* fillObj = shell::ScreenKit::Place(frame, "BarFill", 14, 14, 752, 52);
        Image* fill = shell::ScreenKit::AddImage(fillObj, "slider_fill");
        // Filled mode uncovers the picture from the left instead of squeezing it, so an amount of
        // 0.25 shows the left 188 of its 752 units.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->fillOrigin = Image::Left;
        fill->fillAmount = 0;
        fill->raycastTarget = false;

        Text* status = shell::ScreenKit::Label(
            root, "", {90, 1810, 900, 60},
            {.size = 42, .color = shell::ScreenKit::kParchment, .display = false, .outline = 3});
        status->raycastTarget = false;
        Text* error =
            shell::ScreenKit::Label(root, "", {60, 1620, 960, 90},
                                    {.size = 34, .color = Color{255, 128, 110, 255}, .display = false, .outline = 3});
        error->raycastTarget = false;
        // The whole object is switched off, not just left empty, so showing an error takes both a
        // text and an activation. The save notice below works the same way.
        error->gameObject()->SetActive(false);

        // A damaged save that was kept aside is told here.
        GameObject* notice = shell::ScreenKit::Place(root, "SaveNotice", 60, 1180, 960, 220);
        shell::ScreenKit::AddSliced(notice, "panel_dark", shell::ScreenKit::kPanelBorder, 0.6f)->raycastTarget = false;
        Text* noticeText = shell::ScreenKit::Label(
            notice, "", {40, 20, 880, 180},
            {.size = 38, .color = shell::ScreenKit::kParchment, .display = false, .outline = 3});
        noticeText->raycastTarget = false;
        notice->SetActive(false);

        Button* start = shell::ScreenKit::MakeButton(root, "green", shell::Lang::GetInstance()->getString("start_game"),
                                                     {290, 1480, 500, 150}, 64);
        start->gameObject()->name = "StartButton";
        auto* pulse = root->AddComponent<StartButtonPulse>();
        pulse->button = Ref<Button>(start);

        auto* login = root->AddComponent<online::LoginController>();
        // The ads manager of the start scene makes the run's manager and its first loads.
        root->AddComponent<store::AdsManager>();
        auto* ctl = root->AddComponent<SplashController>();
        ctl->_btnStart = Ref<Button>(start);
        ctl->_txtLoading = Ref<Text>(status);
        ctl->_loadingFill = Ref<Image>(fill);
        ctl->_txtError = Ref<Text>(error);
        ctl->loginController = Ref<online::LoginController>(login);
        ctl->_noticePanel = Ref<GameObject>(notice);
        ctl->_txtNotice = Ref<Text>(noticeText);
        // A tap must not start the game before the data services are up, so the button waits
        // disabled for the controller. This also keeps the pulse at rest.
        start->interactable = false;
        // The handler holds a Ref and looks the controller up at each click, so a click that
        // outlives the controller is logged and does nothing more.
        start->onClick.Connect([c = Ref<SplashController>(ctl)] {
            engine::Log::Info("Splash: start pressed");
            if (auto* live = c.get()) live->OnButtonStartClick();
        });
    });
}

}  // namespace quorvel::screens
