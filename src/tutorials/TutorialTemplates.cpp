/*
 * Builds the guides' pieces in code, namely chat boxes, hands, press areas and dimmed backgrounds,
 * and assembles the home tutorial popup from them. The registered template runs BuildHomePopup,
 * which fills the panel slots of TutorialHomeUI through TabPanel and wires the skip button. Panels
 * and skip button are left hidden, and TutorialHomeUI::Open later turns on what the progress calls
 * for.
 */
#include "tutorials/TutorialTemplates.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/popups/GamePopupController.h"
#include "shell/ScreenKit.h"
#include "tutorials/HomeGuides.h"
#include "tutorials/TutorialHomeUI.h"

namespace quorvel::tutorials {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

// The inner layout depends on this height: the speaker frame takes 36 + 228 + 36 and the page 30 +
// 240 + 30.
constexpr float kChatHeight = 300;

}  // namespace

ChatParts ChatBox(GameObject* parent, float restTop, float parkedTop) {
    ChatParts parts;
    parts.anchor = K::Place(parent, "ChatPos", 20, restTop, 1040, kChatHeight);
    // The box starts at parkedTop and later slides to the anchor at restTop; both share x and
    // size, so only the vertical place differs.
    GameObject* box = K::Place(parent, "ChatBox", 20, parkedTop, 1040, kChatHeight);
    K::AddSliced(box, "panel_wood", K::kPanelBorder, 0.75f);
    GameObject* frame = K::Place(box, "Speaker", 28, 36, 228, 228);
    K::AddSliced(frame, "panel_dark", K::kPanelBorder, 0.5f)->raycastTarget = false;
    GameObject* face = K::Place(frame, "Face", 14, 14, 200, 200);
    auto* img = face->AddComponent<Image>();
    img->sprite = "Sprites/heroes/main_1";
    img->preserveAspect = true;
    img->raycastTarget = false;
    GameObject* page = K::Place(box, "Page", 276, 30, 740, 240);
    K::AddSliced(page, "panel_stone", K::kPanelBorder, 0.4f)->raycastTarget = false;
    parts.label = K::Label(page, "", {24, 16, 692, 208},
                           {.size = 40, .align = TextAnchor::TopLeft, .color = K::kOutline, .display = false});
    parts.box = box;
    return parts;
}

GameObject* Hand(GameObject* parent, float x, float y) {
    GameObject* hand = GameObject::Create("Hand", parent);
    auto* rt = hand->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    // The fingertip of the art is the pivot, so the hand points where it stands and pulses around it.
    rt->pivot = {0.25f, 0.96f};
    rt->sizeDelta = {130, 162};
    // Negated because anchored positions count y upwards, the convention GlideTo and PlaceAt also
    // follow.
    rt->anchoredPosition = {x, -y};
    // The hand lies over the control to press, so it must let the press through.
    K::AddImage(hand, "tutorial_hand")->raycastTarget = false;
    hand->SetActive(false);
    return hand;
}

Button* PressArea(GameObject* parent, const char* name, float x, float y, float w, float h) {
    // The point given is the centre: (540, 1790) with a size of 200 by 200 starts at (440, 1690).
    GameObject* g = K::Place(parent, name, x - w / 2, y - h / 2, w, h);
    // Fully transparent, so nothing is seen, yet the button has an image to receive presses.
    K::AddImage(g, "", Color{255, 255, 255, 0});
    return g->AddComponent<Button>();
}

GameObject* Dim(GameObject* parent, int alpha) {
    GameObject* dim = K::Fill(parent, "Dim");
    // The cast keeps the low eight bits, so alpha has to stay within 0 to 255; 300 would turn into
    // 44.
    K::AddImage(dim, "", Color{8, 4, 14, static_cast<uint8_t>(alpha)});
    return dim;
}

GuideFrame ScreenGuideFrame(GameObject& root, const char* name, float chatTop, float skipTop) {
    root.name = name;
    root.AddComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    Dim(&root, 90);
    GuideFrame frame;
    frame.chat = ChatBox(&root, chatTop);
    // A negative skipTop builds no button; otherwise the button starts hidden and has to be shown
    // by whoever uses the frame.
    if (skipTop >= 0) {
        frame.skip = K::MakeButton(&root, "grey", "Skip", {800, skipTop, 240, 100}, 40);
        frame.skip->gameObject()->SetActive(false);
    }
    return frame;
}

namespace {

// One guide panel that leads to a tab of the hub.
template <class Guide>
Guide* TabPanel(GameObject* root, TutorialHomeUI* ui, int index, int step, data::HomeTab tab) {
    GameObject* panel = K::Fill(root, ("Panel" + std::to_string(index)).c_str());
    Dim(panel);
    ChatParts chat = ChatBox(panel, 1080);
    auto* guide = panel->AddComponent<Guide>();
    guide->tutorialStep = step;
    guide->tab = tab;
    guide->chatBox = chat.box;
    guide->chatPos = chat.anchor;
    guide->lblChat = chat.label;
    guide->parentPanel = root;
    Button* press = PressArea(panel, "Press", 540, 1790, 200, 200);
    guide->pressArea = press->gameObject();
    // The press handler holds a Ref instead of the raw pointer, so a press after the guide is gone
    // does nothing. Guide has to derive from TutorialTabGuide for this to compile.
    Ref<TutorialTabGuide> ref(guide);
    press->onClick.Connect([ref] {
        if (auto* g = ref.get()) g->ShowTab();
    });
    guide->handObj = Hand(panel, 540, 1790);
    panel->SetActive(false);
    ui->listTutorialObj[static_cast<size_t>(index)] = panel;
    return guide;
}

void BuildHomePopup(GameObject& root) {
    root.name = home::GamePopupController::kPopupTutorial;
    root.AddComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    auto* ui = root.AddComponent<TutorialHomeUI>();
    // The panels by number: the castle line-up, the heroes, the craft, the
    // battle map, the items and the shop.
    TabPanel<TutorialSelectCastle>(&root, ui, 0, 12, data::HomeTab::Upgrade);
    TabPanel<TutorialTabGuide>(&root, ui, 1, 13, data::HomeTab::Heroes);
    // The slot numbers have to agree with PanelFor and the kPanel constants. At progress 4,
    // PanelFor gives 2, this craft panel, whose step 17 selects the text "tutorial_17" while
    // textKey is empty.
    TabPanel<TutorialTabGuide>(&root, ui, 2, 17, data::HomeTab::Craft);
    TabPanel<TutorialPlay>(&root, ui, 3, 10, data::HomeTab::Fight);
    TabPanel<TutorialTabGuide>(&root, ui, 4, 18, data::HomeTab::Heroes);
    TabPanel<TutorialTabGuide>(&root, ui, 5, 19, data::HomeTab::Shop);

    Button* skip = K::MakeButton(&root, "grey", "Skip", {800, 200, 240, 100}, 40);
    ui->btnSkip = skip->gameObject();
    ui->langSkip = skip->gameObject()->GetComponentInChildren<Text>(true);
    Ref<TutorialHomeUI> ref(ui);
    skip->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->SkipAllTutorial();
    });
    ui->btnSkip->SetActive(false);
}

}  // namespace

void RegisterTutorialTemplates() {
    // A repeated call keeps the first registration.
    if (Templates::Exists(home::GamePopupController::kPopupTutorial)) return;
    Templates::Register(home::GamePopupController::kPopupTutorial,
                        [](GameObject& root, bool&) { BuildHomePopup(root); });
}

}  // namespace quorvel::tutorials
