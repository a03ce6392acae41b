/*
 * Builds the object trees of the shared popups from ScreenKit pieces and files the builders under
 * template names. A builder is given a root, adds the popup's controller component, creates the
 * widgets, stores them in the controller's fields as Refs and connects the buttons. The reward
 * list makes its cells by instantiating the reward cell's template by name, so both must be
 * registered before a list is shown.
 */
#include "screens/SharedPopupTemplates.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/RectTransform.h"
#include "screens/HostPopupTemplates.h"
#include "screens/PopupAddMoneyUI.h"
#include "screens/PopupListReward.h"
#include "screens/PopupPauseUI.h"
#include "screens/PopupRateGame.h"
#include "screens/PopupTopUserUI.h"
#include "shell/Lang.h"
#include "shell/LoadingText.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "store/ItemBonusPackUI.h"

namespace quorvel::screens {
using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

// Returns a copy of the text as the language stands at the call, so a built label doesn't follow a
// later change by itself.
std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

shell::PopupController* Animated(const K::PopupFrameParts& f) { return HostPopupTemplates::AnimateFrame(f); }

// Adapts a plain builder to the signature Templates::Register wants and drops the bool it passes.
// The lambda copies build, because the caller's std::function is a temporary that is gone once
// Define returns.
void Define(const std::string& name, const std::function<void(GameObject&)>& build) {
    Templates::Register(name, [build](GameObject& root, bool&) { build(root); });
}

// A dark pill with an icon and an amount: one row of the add-money notice.
GameObject* MoneyRow(GameObject* parent, const char* icon, float y, Text*& amount) {
    // The sprite name doubles as the row's object name. The amount label goes back through the
    // reference parameter.
    GameObject* row = K::Place(parent, icon, 0, y, 440, 110);
    K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.5f)->raycastTarget = false;
    GameObject* ic = K::Place(row, "icon", 20, 10, 90, 90);
    Image* img = K::AddImage(ic, icon);
    img->preserveAspect = true;
    img->raycastTarget = false;
    amount =
        K::Label(row, "", {130, 10, 290, 90}, {.size = 56, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});
    amount->raycastTarget = false;
    return row;
}

void BuildAddMoney(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    GameObject* column = K::Place(&root, "rows", 320, 640, 440, 520);
    auto* ui = root.AddComponent<PopupAddMoneyUI>();
    // One variable serves four rows: a MoneyRow call overwrites t, so the Ref to a label has to be
    // taken before the next row is built. Rows are 110 high and 125 apart, so the last runs from
    // 375 to 485 in the 520-high column.
    Text* t = nullptr;
    ui->coins = Ref<GameObject>(MoneyRow(column, "icon_coin", 0, t));
    ui->lblCoins = Ref<Text>(t);
    ui->gems = Ref<GameObject>(MoneyRow(column, "icon_gem", 125, t));
    ui->lblGems = Ref<Text>(t);
    ui->stamina = Ref<GameObject>(MoneyRow(column, "icon_stamina", 250, t));
    ui->lblStamina = Ref<Text>(t);
    ui->raidTicket = Ref<GameObject>(MoneyRow(column, "icon_raid_ticket", 375, t));
    ui->lblRaidTicket = Ref<Text>(t);
    Text* vip = K::Label(&root, "", {140, 1180, 800, 70}, {.size = 44, .color = K::kGold, .outline = 4});
    vip->raycastTarget = false;
    ui->lblVips.push_back(Ref<Text>(vip));
}

void BuildRating(GameObject& root) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("rate_title"), 880, 760);
    auto* rate = root.AddComponent<PopupRateGame>();
    Ref<PopupRateGame> ref(rate);
    for (int i = 0; i < 5; ++i) {
        // Stars are 124 wide and 144 apart, so the last ends at 90 + 4 * 144 + 124 = 790 and
        // leaves the same margin of 90 on the 880-wide panel. The index i ties the image slot to
        // the value passed to SelectStar, so both run from 0 to 4.
        GameObject* s = K::Place(f.panel, "star", 90 + i * 144, 120, 124, 124);
        Image* img = K::AddImage(s, "icon_star");
        img->preserveAspect = true;
        rate->imgStar[static_cast<size_t>(i)] = Ref<Image>(img);
        auto* b = s->AddComponent<Button>();
        b->pressedScale = 0.9f;
        // Handlers keep a Ref and test it at the click, so they don't rely on the component still
        // being there.
        b->onClick.Connect([ref, i] {
            if (auto* r = ref.get()) r->SelectStar(i);
        });
    }
    Text* msg = K::Label(f.panel, "", {70, 280, 740, 200},
                         {.size = 42, .color = K::kParchment, .display = false, .outline = 3});
    msg->bold = true;
    msg->richText = true;
    rate->lblAllert = Ref<Text>(msg);
    Button* later = K::MakeButton(f.panel, "grey", Tr("later"), {90, 560, 320, 120}, 50);
    Button* rateBtn = K::MakeButton(f.panel, "green", Tr("rates"), {470, 560, 320, 120}, 50);
    rate->langLater = Ref<Text>(later->gameObject()->GetComponentInChildren<Text>(true));
    rate->langRate = Ref<Text>(rateBtn->gameObject()->GetComponentInChildren<Text>(true));
    shell::PopupController* pc = Animated(f);
    Ref<shell::PopupController> pcr(pc);
    // LaterAction runs before ClosePopup, while the popup is still open. The rate button below
    // calls RateAction and doesn't close anything itself.
    later->onClick.Connect([ref, pcr] {
        if (auto* r = ref.get()) r->LaterAction();
        if (auto* p = pcr.get()) p->ClosePopup();
    });
    rateBtn->onClick.Connect([ref] {
        if (auto* r = ref.get()) r->RateAction();
    });
    // Index 4 is the fifth star. The call stays last because the star images and the message label
    // must already be in the controller's fields.
    rate->SelectStar(4);
}

void BuildLoading(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    K::AddImage(&root, "", K::kDim);  // takes every press while a request runs
    GameObject* pill = K::Place(&root, "pill", 290, 860, 500, 200);
    K::AddSliced(pill, "panel_dark", K::kPanelBorder, 0.6f)->raycastTarget = false;
    // Three dots that light up in turn, and the cycling label.
    Text* label = K::Label(pill, Tr("Loading"), {30, 30, 440, 80}, {.size = 48, .color = K::kParchment, .outline = 4});
    label->raycastTarget = false;
    auto* cycle = label->gameObject()->AddComponent<quorvel::shell::LoadingText>();
    cycle->_text = Ref<Text>(label);
    const std::string base = Tr("connecting");
    cycle->_arrayString = {base, base + " .", base + " . .", base + " . . ."};
    cycle->_startDelay = 0.1f;
    cycle->_changeTextDelay = 0.3f;
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = K::Place(pill, "dot", 170 + i * 60, 125, 40, 40);
        Image* img = K::AddImage(dot, "icon_star");
        img->raycastTarget = false;
        img->preserveAspect = true;
    }
}

void BuildRewardCell(GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    // Both anchors sit at the parent's top left corner, so anchoredPosition counts from there,
    // with negative y going down.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {150, 150};
    K::AddImage(&root, "slot_rare")->raycastTarget = false;
    auto* cell = root.AddComponent<store::ItemBonusPackUI>();
    GameObject* ic = K::Place(&root, "icon", 28, 22, 94, 94);
    Image* icon = K::AddImage(ic, "icon_star");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    cell->imgIcon = Ref<Image>(icon);
    Text* count = K::Label(&root, "", {10, 100, 130, 46}, {.size = 34, .align = TextAnchor::Right, .outline = 4});
    cell->lblCount = Ref<Text>(count);
    root.AddComponent<Animator>();
}

void BuildRewardList(GameObject& root) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("rewards"), 900, 760);
    auto* list = root.AddComponent<PopupListReward>();
    list->itemParent = Ref<GameObject>(f.panel);
    // Eight slots in two rows; the rest of a long list goes on later pages.
    for (int i = 0; i < 8; ++i) {
        // i % 4 gives the column and i / 4 the row: slot 5 lands at x 70 + 195 = 265 and y 120 +
        // 200 = 320.
        GameObject* slot = K::Place(f.panel, "slot", 70 + (i % 4) * 195, 120 + (i / 4) * 200, 150, 150);
        K::AddImage(slot, "slot_common", Color{255, 255, 255, 90})->raycastTarget = false;
        slot->SetActive(false);
        list->itemPos.push_back(Ref<GameObject>(slot));
    }
    // A factory, not a stored object: it makes a new cell per call and passes on a null from
    // Instantiate. The starting position {450, -380} is the middle of the 900 by 760 panel,
    // counted from its top left corner.
    list->itemPrefab = [](GameObject* parent) -> GameObject* {
        GameObject* cell = Templates::Instantiate(SharedPopupTemplates::kRewardCell, parent);
        if (auto* rt = cell ? cell->GetComponent<RectTransform>() : nullptr) rt->anchoredPosition = {450, -380};
        return cell;
    };
    Text* page = K::Label(f.panel, "", {70, 560, 300, 80},
                          {.size = 44, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3});
    list->lblPage = Ref<Text>(page);
    Button* next = K::MakeButton(f.panel, "orange", Tr("next_page"), {520, 560, 300, 110}, 46);
    list->btnNextPage = Ref<Button>(next);
    Ref<PopupListReward> ref(list);
    next->onClick.Connect([ref] {
        if (auto* l = ref.get()) l->NextPage();
    });
    Animated(f);
}

void BuildPause(GameObject& root) {
    // The title and the three captions are built empty and their labels passed to PopupPauseUI,
    // which holds them for the wording.
    K::PopupFrameParts f = K::PopupFrameOn(&root, "", 760, 820, -1, false);
    auto* ui = root.AddComponent<PopupPauseUI>();
    ui->langTitle = Ref<Text>(f.title);
    Button* cont = K::MakeButton(f.panel, "green", "", {180, 140, 400, 130}, 54);
    Button* replay = K::MakeButton(f.panel, "orange", "", {180, 300, 400, 130}, 54);
    Button* home = K::MakeButton(f.panel, "blue", "", {180, 460, 400, 130}, 54);
    ui->langContinue = Ref<Text>(cont->gameObject()->GetComponentInChildren<Text>(true));
    ui->langReplay = Ref<Text>(replay->gameObject()->GetComponentInChildren<Text>(true));
    ui->langHome = Ref<Text>(home->gameObject()->GetComponentInChildren<Text>(true));
    GameObject* buffs = K::Place(f.panel, "zoneBuff", 80, 620, 600, 150);
    K::AddSliced(buffs, "panel_dark", K::kPanelBorder, 0.5f);
    ui->zoneBuffInfoUI = Ref<GameObject>(buffs);
    shell::PopupController* pc = Animated(f);
    Ref<shell::PopupController> p(pc);
    cont->onClick.Connect([p] {
        if (auto* c = p.get()) c->ClosePopup();
    });
}

}  // namespace

// Has to run before the first Instantiate of these names. What Define hands over are builders, not
// finished trees; PopupTopUserUI registers its own template.
void SharedPopupTemplates::Register() {
    Define("popupAddMoney", BuildAddMoney);
    Define("popupRating", BuildRating);
    Define("loadingPopup", BuildLoading);
    Define(kRewardCell, BuildRewardCell);
    Define(kRewardList, BuildRewardList);
    Define(kPause, BuildPause);
    PopupTopUserUI::RegisterTemplate();
}

}  // namespace quorvel::screens
