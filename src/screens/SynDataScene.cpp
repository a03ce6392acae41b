/*
 * Registers a builder that lays out the save-choice scene: a panel with two matching progress
 * cards, a transfer line with its bar, and three buttons. The builder leaves both stage figures
 * empty and the bar hidden, then passes the widgets to SynDataController, which fills and switches
 * them. Button clicks go the other way, through a checked reference into the controller's methods.
 */
#include "screens/SynDataScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/SynDataController.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::screens {
namespace {
using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

// This function hides the engine's Text type inside this file, which is why the label type is
// written ui::Text throughout.
std::string Text(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// One side of the comparison: where the save is, and its stage number.
ui::Text* ProgressCard(GameObject* panel, const char* name, const std::string& title, float x) {
    // Both cards share this fixed size, so x alone places them. In the 900-wide panel, 60 + 360
    // leaves a gap of 60 before the second card at 480, which ends at 840 with 60 to spare.
    GameObject* card = K::Place(panel, name, x, 250, 360, 330);
    K::AddSliced(card, "panel_dark", K::kPanelBorder, 0.6f)->raycastTarget = false;
    K::Label(card, title, {20, 30, 320, 64}, {.size = 44, .color = K::kGold, .outline = 4})->raycastTarget = false;
    GameObject* star = K::Place(card, "Star", 30, 130, 70, 70);
    K::AddImage(star, "icon_star")->raycastTarget = false;
    K::Label(card, Text("sync_stage"), {105, 130, 220, 70},
             {.size = 40, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3})
        ->raycastTarget = false;
    // Only this label changes later, so it is the one returned. It starts empty and the controller
    // writes the stage number, or a placeholder for the cloud.
    ui::Text* value = K::Label(card, "", {20, 210, 320, 100}, {.size = 88, .outline = 6});
    value->raycastTarget = false;
    return value;
}

}  // namespace

void RegisterSynDataScene() {
    SceneManager::Register(SynDataController::kSceneName, [](Scene&) {
        GameObject* root = GameObject::Create("SynDataCanvas");
        root->AddComponent<RectTransform>();
        auto* canvas = root->AddComponent<Canvas>();
        // Zero ties the canvas scale to the screen width, so the side margins keep their
        // proportion on taller screens.
        canvas->matchWidthOrHeight = 0;
        GameObject* bg = K::Fill(root, "Background");
        K::AddImage(bg, "title_background")->raycastTarget = false;
        GameObject* dim = K::Fill(root, "Dim");
        K::AddImage(dim, "", K::kDim)->raycastTarget = false;

        GameObject* panel = K::Panel(root, "panel_stone", {90, 430, 900, 660}, nullptr);
        K::Ribbon(root, Text("sync_title"), {140, 350, 800, 150}, 64);
        // This is the same text the controller puts back after a failed pull, so the note reads as
        // it did before the attempt.
        ui::Text* note = K::Label(panel, Text("sync_note"), {60, 110, 780, 130},
                                  {.size = 40, .color = K::kParchment, .display = false, .outline = 3});
        note->raycastTarget = false;
        ui::Text* local = ProgressCard(panel, "Local", Text("sync_local"), 60);
        ui::Text* cloud = ProgressCard(panel, "Cloud", Text("sync_cloud"), 480);

        // The transfer: its status line and bar (shown while it runs).
        ui::Text* status = K::Label(root, "", {90, 1130, 900, 60},
                                    {.size = 40, .color = K::kParchment, .display = false, .outline = 4});
        status->raycastTarget = false;
        Slider* bar = K::MakeSlider(root, "Progress", {200, 1220, 680, 48}, false);
        GameObject* track = bar->gameObject();
        bar->SetValueWithoutNotify(0);
        // The bar's object stays off until a transfer switches it on. The status line needs no
        // such switch, as it is invisible while its text is empty.
        track->SetActive(false);

        // The three buttons share the centre line x = 540: 190 + 350 for the two wide ones and 390
        // + 150 for the exit. A change of width needs a matching change of x.
        Button* take = K::MakeButton(root, "green", Text("sync_take"), {190, 1390, 700, 150}, 52);
        take->gameObject()->name = "TakeCloudButton";
        Button* keep = K::MakeButton(root, "blue", Text("sync_keep"), {190, 1565, 700, 150}, 46);
        keep->gameObject()->name = "KeepLocalButton";
        Button* exit = K::MakeButton(root, "red", Text("sync_exit"), {390, 1745, 300, 110}, 44);
        exit->gameObject()->name = "ExitButton";

        auto* ctl = root->AddComponent<SynDataController>();
        ctl->_txtLoading = Ref<ui::Text>(status);
        ctl->_progressBar = Ref<Slider>(bar);
        // The object is passed here, not the Button, because the controller removes this choice
        // completely when the cloud is too far ahead.
        ctl->btnHome = Ref<GameObject>(keep->gameObject());
        ctl->localStage = Ref<ui::Text>(local);
        ctl->cloudStage = Ref<ui::Text>(cloud);
        ctl->btnSyn = Ref<Button>(take);
        ctl->btnExit = Ref<Button>(exit);
        ctl->_txtNote = Ref<ui::Text>(note);
        // One Ref serves all three handlers. Each copies it and checks it at click time, so no
        // handler calls into a destroyed controller.
        const Ref<SynDataController> c(ctl);
        take->onClick.Connect([c] {
            engine::Log::Info("SynData: take the cloud save");
            if (auto* live = c.get()) live->startSynData();
        });
        keep->onClick.Connect([c] {
            engine::Log::Info("SynData: keep the local save");
            if (auto* live = c.get()) live->KeepLocalData();
        });
        exit->onClick.Connect([c] {
            if (auto* live = c.get()) live->ExitGame();
        });
    });
}

}  // namespace quorvel::screens
