// The castle screen as laid out on screen.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeNames.h"
#include "home/ScreenStack.h"
#include "home/castle/CastleController.h"
#include "home/map/MapBuilders.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::home::builders {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

const Color kGain{140, 240, 120, 255};

// Fits the sprite into its box at its own proportions instead of stretching it. The Image is
// returned so the caller can keep it or switch off its touches.
Image* Art(GameObject* parent, const char* name, const std::string& sprite, float x, float y, float w, float h) {
    Image* img = K::AddImage(K::Place(parent, name, x, y, w, h), sprite);
    img->preserveAspect = true;
    return img;
}

// One stat line: icon, caption, value and the next level's gain.
void StatLine(GameObject* panel, float y, const std::string& icon, Ref<Text>& caption, Ref<Text>& value,
              GameObject* gains, Ref<Text>& gain) {
    // The icon is decoration and takes no touches. Its y is shared by all four pieces of the line;
    // a line is 90 high and CastleScreen sets them 92 apart, at 84, 176 and 268.
    Art(panel, "Icon", icon, 50, y, 90, 90)->raycastTarget = false;
    caption = Ref<Text>(K::Label(panel, "", {160, y, 300, 90},
                                 {.size = 42, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3}));
    value = Ref<Text>(K::Label(panel, "", {440, y, 240, 90}, {.size = 48, .align = TextAnchor::Right, .outline = 4}));
    // The gain has another parent than the rest, so the whole column can be hidden at once. That
    // parent starts at y 0 of the stats panel, so the same y lines up in both; its x of 710 leaves
    // 30 after the value, which ends at 440 + 240 = 680.
    gain = Ref<Text>(
        K::Label(gains, "", {0, y, 220, 90}, {.size = 44, .align = TextAnchor::Left, .color = kGain, .outline = 4}));
}

// A price: the currency icon and the amount.
GameObject* Price(GameObject* parent, const char* icon, float x, float y, Ref<Text>& amount) {
    // The amount label goes back through the reference, while the returned pill is what has to be
    // hidden to remove icon, frame and figure together.
    GameObject* pill = K::Place(parent, icon, x, y, 330, 96);
    K::AddSliced(pill, "panel_dark", K::kPanelBorder, 0.45f);
    K::AddImage(K::Place(pill, "Icon", 12, 8, 80, 80), icon)->preserveAspect = true;
    amount = Ref<Text>(K::Label(pill, "", {100, 0, 216, 96},
                                {.size = 46, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
    return pill;
}

}  // namespace

void CastleScreen(GameObject& root) {
    root.name = templates::kCastleScreen;
    root.AddComponent<RectTransform>()->Stretch();
    K::AddImage(&root, "castle/castle_background");
    auto* castle = root.AddComponent<CastleController>();
    const shell::Lang* lang = shell::Lang::GetInstance();
    castle->lblCastleName = Ref<Text>(K::Ribbon(&root, "", {150, 60, 780, 150}, 60));
    Button* close = K::CloseButton(&root, 950, 40, 110);
    Ref<GameObject> self(&root);
    close->onClick.Connect([self] { ScreenStack::Close(self.get()); });

    GameObject* badge = K::Place(&root, "Level", 400, 222, 280, 84);
    K::AddSliced(badge, "badge", K::kBadgeBorder, 1.4f);
    K::Label(badge, "Lv", {20, 0, 110, 84}, {.size = 44, .align = TextAnchor::Right, .color = K::kGold, .outline = 4});
    castle->lblCastleLevel =
        Ref<Text>(K::Label(badge, "", {140, 0, 120, 84}, {.size = 52, .align = TextAnchor::Left, .outline = 4}));

    // The glow and the castle share the centre (540, 550): 200 + 680 / 2 and 300 + 480 / 2 across,
    // 250 + 600 / 2 and 310 + 480 / 2 down. Move or resize one and the other must follow. The glow
    // is built first so that it lies behind.
    Image* glow = K::AddImage(K::Place(&root, "UpgradeGlow", 200, 250, 680, 600), "glow", Color{255, 236, 150, 255});
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    castle->upgradeGlow = Ref<Image>(glow);
    castle->imgCastle = Ref<Image>(Art(&root, "Castle", CastleController::CastleSprite(1), 300, 310, 480, 480));
    castle->imgCastle->raycastTarget = false;

    // The two castle skills either side of the castle, and their info bubble.
    GameObject* shield = K::Place(&root, "Shield", 60, 440, 160, 160);
    // The image sits on the object that gets a Button below, so unlike the castle it keeps its
    // touches. The wider caption shares its centre: 60 + 160 / 2 and 25 + 230 / 2 are both 140.
    castle->imgSkillShield = Ref<Image>(K::AddImage(shield, "castle/skill_shield"));
    castle->lbbShield = Ref<Text>(K::Label(&root, "", {25, 605, 230, 60}, {.size = 34, .outline = 4}));
    GameObject* lava = K::Place(&root, "Lava", 860, 440, 160, 160);
    castle->imgSkillLarva = Ref<Image>(K::AddImage(lava, "castle/skill_lava"));
    castle->lblLarvaTrap = Ref<Text>(K::Label(&root, "", {825, 605, 230, 60}, {.size = 34, .outline = 4}));
    // The click handlers hold a Ref rather than the bare pointer and look the controller up at
    // each press; a press that finds it gone does nothing.
    Ref<CastleController> ref(castle);
    shield->AddComponent<Button>()->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ShowSkillShieldData();
    });
    lava->AddComponent<Button>()->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ShowSkillLarvarTrapData();
    });
    // Two empty markers of the bubble's size, mirrored about x 540: one spans 50 to 610, the other
    // 470 to 1030. The bubble is built over the first, so a new size has to be set in all three
    // places.
    castle->skillPos1 = Ref<GameObject>(K::Place(&root, "SkillPos1", 50, 262, 560, 170));
    castle->skillPos2 = Ref<GameObject>(K::Place(&root, "SkillPos2", 470, 262, 560, 170));
    GameObject* bubble = K::Place(&root, "SkillInfo", 50, 262, 560, 170);
    K::AddSliced(bubble, "panel_dark", K::kPanelBorder, 0.5f);
    castle->lblSkillDetail =
        Ref<Text>(K::Label(bubble, "", {24, 10, 512, 150}, {.size = 32, .color = K::kParchment, .display = false}));
    castle->lblSkillDetail->bold = true;
    castle->infoSkillObj = Ref<GameObject>(bubble);
    bubble->SetActive(false);

    GameObject* stats = K::Place(&root, "Stats", 60, 800, 960, 480);
    K::AddSliced(stats, "panel_stone", K::kPanelBorder, 0.75f);
    GameObject* gains = K::Place(stats, "NextLevel", 710, 0, 230, 480);
    castle->upgradeInfoObj = Ref<GameObject>(gains);
    castle->langLvUp = Ref<Text>(
        K::Label(gains, "", {0, 20, 210, 56}, {.size = 34, .align = TextAnchor::Left, .color = kGain, .outline = 3}));
    StatLine(stats, 84, "castle/icon_hp", castle->langCastleHP, castle->lblHP, gains, castle->lblUpgradeHP);
    StatLine(stats, 176, "castle/icon_armor", castle->langArmor, castle->lblArmor, gains, castle->lblUpgradeArmor);
    StatLine(stats, 268, "castle/icon_regen", castle->langRegen, castle->lblRegain, gains, castle->lblUpgradeRegain);
    Art(stats, "SlotsIcon", "castle/icon_slot", 50, 360, 90, 90)->raycastTarget = false;
    // This caption has no field in the controller, so its text is fetched here, once, when the
    // screen is built. Its row continues the 92 step of the stat lines: 268 + 92 = 360.
    K::Label(stats, lang->getString("castle_slots"), {160, 360, 300, 90},
             {.size = 42, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3});
    castle->lblSlots =
        Ref<Text>(K::Label(stats, "", {440, 360, 240, 90}, {.size = 48, .align = TextAnchor::Right, .outline = 4}));

    castle->lblInfo = Ref<Text>(
        K::Label(&root, "", {80, 1292, 920, 90}, {.size = 34, .color = K::kParchment, .display = false, .outline = 3}));
    castle->lblInfo->bold = true;

    // The prices side by side, centred whichever of them shows.
    GameObject* prices = K::Place(&root, "Prices", 40, 1392, 1000, 96);
    auto* row = prices->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = TextAnchor::Center;
    // The zeros are placeholders, since the row places its children. Both prices together take 330
    // + 40 + 330 = 700 of the 1000, leaving 150 at each side; one alone leaves 335.
    castle->coinPriceObj = Ref<GameObject>(Price(prices, "icon_coin", 0, 0, castle->lblUpgradeCoin));
    castle->gemPriceObj = Ref<GameObject>(Price(prices, "icon_gem", 0, 0, castle->lblUpgradeGem));
    Button* upgrade = K::MakeButton(&root, "green", "", {290, 1516, 500, 140}, 60);
    // MakeButton creates the label itself and returns just the button, so the label is looked up
    // among its children.
    castle->langUpgrade = Ref<Text>(upgrade->gameObject()->GetComponentInChildren<Text>(true));
    castle->btnUpgrade = Ref<Button>(upgrade);
    upgrade->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->UpgradeCastle();
    });
}

}  // namespace quorvel::home::builders
