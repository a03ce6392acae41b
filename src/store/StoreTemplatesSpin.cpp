// The lucky-spin popup and the golden wheel's popup.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "shell/PopupController.h"
#include "store/ItemBonusPackUI.h"
#include "store/LuckySpinWheel.h"
#include "store/StoreKit.h"
#include "store/StoreTemplates.h"
#include "store/StoreTemplatesParts.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using kit::Tr;

namespace {

using namespace parts;

// Side of the square wheel view. `OnWheel` takes half of it as the centre, so the art and the
// prizes stay aligned when it changes.
constexpr float kWheel = 760;

// A spot on the wheel: `slot` of `slots`, at `radius` from the centre.
GameObject* OnWheel(GameObject* wheel, const char* name, int slot, int slots, float radius, float w, float h) {
    // Slot 0 is at the top and slots run clockwise, as y grows downwards. Slot 3 of 12 is at 90
    // degrees, so with a radius of 270 its centre is (650, 380).
    const double a = (360.0 / slots * slot) * M_PI / 180.0;
    const float cx = kWheel / 2 + radius * static_cast<float>(std::sin(a));
    const float cy = kWheel / 2 - radius * static_cast<float>(std::cos(a));
    // `Place` takes the top left corner, hence the half sizes. The object is a child of the wheel
    // and turns with it, but isn't itself tilted to its slot.
    return K::Place(wheel, name, cx - w / 2, cy - h / 2, w, h);
}

// Puts a prize on one slot: the icon near the rim at radius 270 and the text further in at 185. A
// null icon leaves just the text. The label is returned so that a caller can keep it and fill it
// in later.
Text* WheelLabel(GameObject* wheel, int slot, int slots, const std::string& text, const char* icon) {
    if (icon) {
        GameObject* ic = OnWheel(wheel, "Icon", slot, slots, 270, 76, 76);
        Image* img = K::AddImage(ic, icon);
        img->preserveAspect = true;
        img->raycastTarget = false;
    }
    // As wide as the slot's arc there, so neighbouring prizes never touch.
    const float width = slots > 8 ? 104 : 150;
    GameObject* g = OnWheel(wheel, "Prize", slot, slots, 185, width, 56);
    return kit::FitLabel(g, text, {0, 0, width, 56}, {.size = 40, .outline = 5});
}

// The wheel with its body, pointer and spin sound; `golden` the eight-slot one.
LuckySpinWheel* Wheel(GameObject* panel, GameObject* root, bool golden) {
    // The controller and the sound sit on the popup's root, the picture in the panel, and the
    // physics body on an object of its own. The controller's fields are what tie them together, so
    // each part made here must be stored in it.
    auto* wheel = root->AddComponent<LuckySpinWheel>();
    wheel->goldenSpin = golden;
    // The 1000 here is the width of the panel both callers make; a panel of another width would
    // put the wheel off centre.
    GameObject* view = K::Place(panel, "Wheel", (1000 - kWheel) / 2, 110, kWheel, kWheel);
    Image* art = K::AddImage(view, golden ? "store_wheel_gold" : "store_wheel");
    art->raycastTarget = false;
    wheel->wheelView = Ref<GameObject>(view);
    // The pointer belongs to the panel and not to the wheel view, so it stays still while the
    // wheel turns. It is centred at x 500 like the wheel and is made later, so it overlaps the rim
    // from above.
    GameObject* pointer = K::Place(panel, "Pointer", 440, 70, 120, 150);
    K::AddImage(pointer, "store_pointer")->raycastTarget = false;
    // The physics body the wheel turns with (no shape of its own, no gravity).
    GameObject* bodyObj = GameObject::Create("WheelBody", root);
    auto* body = bodyObj->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    // A body needs a shape to be simulated: a small sensor that touches nothing.
    auto* shape = bodyObj->AddComponent<CircleCollider2D>();
    shape->radius = 0.5f;
    shape->isTrigger = true;
    wheel->_rigbody = Ref<Rigidbody2D>(body);
    auto* sound = root->AddComponent<AudioSource>();
    sound->clip = "lucky_spin";
    // The clip repeats, so once started it plays until something stops it.
    sound->loop = true;
    wheel->FidgetSound = Ref<AudioSource>(sound);
    return wheel;
}

// Builds the twelve-slot wheel. Coin labels, item pictures and ally faces are left empty and
// handed to the controller to fill; the twelve slots are shared out with none used twice.
void BuildLuckySpin(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("popup_lucky_spin"), 1000, 1520);
    LuckySpinWheel* wheel = Wheel(f.panel, &root, false);
    GameObject* view = wheel->wheelView.get();
    // Coins on slots 0, 2, 8 and 11 (the big win); gems on 4, 7, 9 and 10.
    for (int slot : {0, 2, 8, 11}) wheel->lblCoinsLucky.emplace_back(WheelLabel(view, slot, 12, "", "icon_coin"));
    // This relies on slot 11 being last in the list above. The big win's label is therefore also
    // the last entry of `lblCoinsLucky`, whose indices follow that list and not the slot numbers.
    wheel->lblBigWin = wheel->lblCoinsLucky.back();
    // Gem amounts are fixed text and their labels aren't kept, so the controller has no handle to
    // change them; new amounts have to be entered here.
    const std::pair<int, const char*> gems[] = {{4, "5"}, {7, "40"}, {9, "200"}, {10, "50"}};
    for (const auto& [slot, text] : gems) WheelLabel(view, slot, 12, text, "icon_gem");
    // Items on slots 1 and 6, allies on 3 and 5.
    for (int k = 0; k < 2; ++k) {
        // `k` is the index in all three arrays: 0 stands for the item on slot 1 and the ally on
        // slot 3, 1 for the item on slot 6 and the ally on slot 5.
        const int slot = k == 0 ? 1 : 6;
        GameObject* ic = OnWheel(view, "Item", slot, 12, 250, 110, 110);
        Image* img = K::AddImage(ic, "");
        img->preserveAspect = true;
        wheel->imgItemUnlock[static_cast<size_t>(k)] = Ref<Image>(img);
        GameObject* name = OnWheel(view, "ItemName", slot, 12, 165, 96, 64);
        wheel->lblItemPrize[static_cast<size_t>(k)] =
            Ref<Text>(kit::FitLabel(name, "", {0, 0, 96, 64}, {.size = 26, .outline = 4}));
        GameObject* ally = OnWheel(view, "Ally", k == 0 ? 3 : 5, 12, 230, 130, 130);
        Image* face = K::AddImage(ally, "");
        face->preserveAspect = true;
        wheel->imgAllies[static_cast<size_t>(k)] = Ref<Image>(face);
    }
    // The buttons: free spin, ad spin (or the wait), golden wheel, item details.
    Button* freeSpin = K::MakeButton(f.panel, "orange", "", {280, 900, 440, 130}, 50);
    wheel->btnFreeSpin = Ref<GameObject>(freeSpin->gameObject());
    wheel->lblFreeSpin = Ref<Text>(freeSpin->gameObject()->GetComponentInChildren<Text>(true));
    kit::OnClick(freeSpin, wheel, &LuckySpinWheel::SpinFreeAction);
    kit::PriceButton ad = kit::MakePriceButton(f.panel, "green", "video", 280, 900, 440, 130, 50);
    wheel->btnSpin = Ref<Button>(ad.button);
    wheel->langSpin = Ref<Text>(ad.label);
    kit::OnClick(ad.button, wheel, &LuckySpinWheel::SpinAction);
    GameObject* wait = K::Place(f.panel, "Wait", 280, 900, 440, 130);
    K::AddSliced(wait, "panel_dark", K::kPanelBorder, 0.4f);
    kit::FitLabel(wait, Tr("store_next_spin"), {20, 8, 400, 50},
                  {.size = 32, .color = K::kParchment, .display = false, .outline = 2});
    wheel->lblTime = Ref<Text>(Caption(wait, "", 20, 58, 400, 64, 48, K::kGold));
    wheel->timeSpin = Ref<GameObject>(wait);
    // The countdown box starts hidden, otherwise it would cover both buttons, being made after
    // them.
    wait->SetActive(false);
    Button* gold = K::MakeButton(f.panel, "orange", Tr("store_golden_spin"), {250, 1060, 500, 120}, 44);
    wheel->btnGoldSpin = Ref<Button>(gold);
    kit::OnClick(gold, wheel, &LuckySpinWheel::GoldenSpinAction);
    Button* item1 = K::MakeButton(f.panel, "blue", "?", {60, 1220, 420, 100}, 40);
    Button* item2 = K::MakeButton(f.panel, "blue", "?", {520, 1220, 420, 100}, 40);
    // The "?" is a stand-by caption, replaced at once by the translated one; it remains if the
    // button has no text.
    if (Text* t = item1->gameObject()->GetComponentInChildren<Text>(true)) t->text = Tr("store_item_prize_1");
    if (Text* t = item2->gameObject()->GetComponentInChildren<Text>(true)) t->text = Tr("store_item_prize_2");
    kit::OnClick(item1, wheel, &LuckySpinWheel::ShowItem1Detail);
    kit::OnClick(item2, wheel, &LuckySpinWheel::ShowItem2Detail);
    Caption(f.panel, Tr("store_spin_note"), 60, 1360, 880, 80, 30, K::kParchment);
}

// Builds the eight-slot wheel, which is spun by purchase. The buy button and the close button go
// to the purchase controller, which reaches the wheel through `_spinWheel`.
void BuildGoldenSpin(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("store_golden_spin"), 1000, 1520);
    LuckySpinWheel* wheel = Wheel(f.panel, &root, true);
    GameObject* view = wheel->wheelView.get();
    // The position in this array is the slot number, 45 degrees apart: "5M" at index 3 stands at
    // 135 degrees. Entries with empty text show their icon alone.
    const std::pair<const char*, const char*> prizes[] = {
        {"1M", "icon_coin"},      {"500", "icon_gem"},  {"", "store_offer_icon"}, {"5M", "icon_coin"},
        {"", "store_chest_icon"}, {"1000", "icon_gem"}, {"", "store_offer_icon"}, {"6M", "store_vip"}};
    // The 8 appears as loop bound and as slot count, and both must match the array's length.
    for (int slot = 0; slot < 8; ++slot) WheelLabel(view, slot, 8, prizes[slot].first, prizes[slot].second);
    auto* buy = root.AddComponent<LuckyspinGoldController>();
    buy->_spinWheel = Ref<LuckySpinWheel>(wheel);
    kit::PriceButton b = kit::MakePriceButton(f.panel, "green", "", 280, 900, 440, 130, 50);
    buy->lblPrice = Ref<Text>(b.label);
    kit::OnClick(b.button, buy, &LuckyspinGoldController::BuyluckyspinGold);
    // The same field holds the ad button on the other wheel, so whatever the controller does to
    // `btnSpin` applies here to the buy button.
    wheel->btnSpin = Ref<Button>(b.button);
    Caption(f.panel, Tr("store_golden_note"), 60, 1060, 880, 90, 32, K::kParchment);
    if (f.close) {
        // The frame has already given the button its own close action. Without clearing it, a tap
        // would run that as well as the controller's `ClosePopup`.
        f.close->onClick.Clear();
        kit::OnClick(f.close, buy, &LuckyspinGoldController::ClosePopup);
    }
    // The view that lists a golden prize's pack contents.
    GameObject* claim = K::Fill(&root, "Claim");
    K::AddImage(claim, "", Color{8, 4, 14, 215});
    GameObject* panel = K::Panel(claim, "panel_stone", {90, 520, 900, 900}, nullptr);
    K::Ribbon(panel, Tr("claim"), {130, -60, 640, 140}, 56);
    GameObject* cells = K::Place(panel, "Cells", 60, 120, 780, 600);
    wheel->claimParent = Ref<GameObject>(cells);
    // Four cells to a row: index 5 lands at (195, 200). The fourth column ends at 735 of 780, and
    // three rows end at 550 of 600.
    wheel->makeClaimCell = [](GameObject* at, int index) {
        return kit::RewardCell(at, static_cast<float>(index % 4) * 195, static_cast<float>(index / 4) * 200, 150, 44);
    };
    Button* ok = K::MakeButton(panel, "green", Tr("claim"), {270, 740, 360, 120}, 52);
    Ref<GameObject> claimRef(claim);
    // Claim just hides the view: it grants nothing and leaves the popup open. The view isn't
    // destroyed, so it can be shown again.
    ok->onClick.Connect([claimRef] {
        if (GameObject* c = claimRef.get()) c->SetActive(false);
    });
    claim->SetActive(false);
    wheel->popupClaim = Ref<GameObject>(claim);
}

}  // namespace

void parts::RegisterSpinTemplates() {
    // Each name is checked on its own, so a second call adds nothing and an existing template
    // under either name is kept.
    if (!Templates::Exists(templates::kPopupLuckySpin))
        Templates::Register(templates::kPopupLuckySpin, [](GameObject& root, bool&) { BuildLuckySpin(root); });
    if (!Templates::Exists(templates::kPopupLuckySpinGold))
        Templates::Register(templates::kPopupLuckySpinGold, [](GameObject& root, bool&) { BuildGoldenSpin(root); });
}

}  // namespace quorvel::store
