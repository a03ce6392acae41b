/*
 * Builds a debug screen that puts hero definitions on fixed cards beside the saved gem and coin
 * counters. The registered builder makes sure game data exists, lays out empty cards and labels,
 * and hands references to them to the controller. The controller's Start then picks the hero
 * lists, fills or hides each card, and writes the counters. Each card passes its hero on to its
 * HeroDebugInfo, which works out the damage and cost figures. Layout and filling are separate
 * steps, so the card lists and isDebug must be set before Start runs.
 */
#include "screens/devtools/DebugSceneControl.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/MainController.h"
#include "shell/ScreenKit.h"
#include "shell/StringExtensions.h"
#include "shell/VqHelper.h"

namespace quorvel::screens {
namespace {
using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using data::CharacterModel;

// Five cards take 5 × 184 + 4 × 14 = 976 units, which fits a 1020-wide panel with 22 left on each
// side. A wider card or gap has to be checked against that sum.
constexpr float kCardW = 184, kCardH = 400, kCardGap = 14;
constexpr int kStars = 6;
// Split into two equal rows by the scene builder, so keep it even and its half at five or fewer.
constexpr int kAllyCards = 10;

// Types without a case of their own fall back to the common frame, so a card is never left without
// one.
const char* FrameFor(data::GameItemsType t) {
    switch (t) {
        case data::GameItemsType::Rare: return "slot_rare";
        case data::GameItemsType::Epic: return "slot_epic";
        case data::GameItemsType::Legendary: return "slot_legendary";
        default: return "slot_common";
    }
}

// The first character of a UTF-8 text (whole, however many bytes it takes).
std::string FirstLetter(const std::string& text) {
    if (text.empty()) return "";
    // The byte is read as unsigned because plain char may be signed, and the comparisons with 0xC0
    // and above would then fail.
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the length: 0xC3, which opens "É", lies between 0xC0 and 0xE0 and gives
    // 2. If the text is shorter than that, substr stops at its end.
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, n);
}

// Lays out one card with blank texts and unlit stars and connects each changing part to the
// DebugHeroCard or its HeroDebugInfo. No hero is needed here; SetHeroData supplies one later.
DebugHeroCard* MakeCard(GameObject* parent, float x, float y) {
    GameObject* card = K::Place(parent, "HeroCard", x, y, kCardW, kCardH);
    K::AddSliced(card, "panel_dark", K::kPanelBorder, 0.35f);
    auto* c = card->AddComponent<DebugHeroCard>();
    c->lblName = Ref<Text>(K::Label(card, "", {6, 6, kCardW - 12, 46}, {.size = 24, .color = K::kGold, .outline = 3}));
    GameObject* frame = K::Place(card, "Portrait", (kCardW - 148) / 2, 54, 148, 148);
    c->imgFrame = Ref<Image>(K::AddImage(frame, "slot_common"));
    GameObject* portrait = K::Fill(frame, "Picture", 14);
    c->imgPortrait = Ref<Image>(K::AddImage(portrait, ""));
    c->imgPortrait->preserveAspect = true;
    c->lblInitial = Ref<Text>(K::Label(frame, "", {0, 0, 148, 148}, {.size = 78, .outline = 4}));
    c->lblLevel =
        Ref<Text>(K::Label(card, "", {8, 208, kCardW - 16, 36}, {.size = 28, .color = K::kParchment, .outline = 3}));
    // These x positions suit a full set of six. SetHeroData centres the row again for the hero's
    // own number of stages and leaves y as set here.
    for (int i = 0; i < kStars; ++i) {
        GameObject* s = K::Place(card, "Star", 12 + i * 27.0f, 248, 26, 26);
        c->stars.emplace_back(K::AddImage(s, "icon_star_off"));
    }
    // The debug panel: damage per second, and coins spent on levels and skills.
    auto* info = card->AddComponent<HeroDebugInfo>();
    K::Label(card, "DPS", {12, 278, 70, 30},
             {.size = 22, .align = TextAnchor::Left, .color = K::kParchment, .display = false});
    // The value starts at 64 and is 108 wide, so it ends at 172, 12 units short of the card's
    // right edge. The coin value for levels uses the same span, which lines up the two
    // right-aligned numbers.
    info->lblDamages = Ref<Text>(
        K::Label(card, "", {64, 278, kCardW - 76, 30}, {.size = 24, .align = TextAnchor::Right, .outline = 2}));
    K::Label(card, "Levels", {12, 306, 90, 30},
             {.size = 22, .align = TextAnchor::Left, .color = K::kParchment, .display = false});
    info->lblUpgradeHeroCoins = Ref<Text>(
        K::Label(card, "", {64, 306, kCardW - 76, 30}, {.size = 24, .align = TextAnchor::Right, .outline = 2}));
    // The three skills' coins share one row; an ally's row stays hidden.
    GameObject* skills = K::Place(card, "Skills", 12, 334, kCardW - 24, 30);
    K::Label(skills, "Skills", {0, 0, 90, 30},
             {.size = 22, .align = TextAnchor::Left, .color = K::kParchment, .display = false});
    // The whole row is kept as one object so that SetHeroData can hide the caption and the three
    // values together.
    c->skillsRow = Ref<GameObject>(skills);
    // Each value gets (184 − 76) / 3 = 36 units. They start at 52, 88 and 124, and the last ends
    // at 160, exactly the width of the row.
    const float sw = (kCardW - 76) / 3;
    info->lblUpgradeSkill1 =
        Ref<Text>(K::Label(skills, "", {52, 0, sw, 30}, {.size = 20, .align = TextAnchor::Right, .display = false}));
    info->lblUpgradeSkill2 = Ref<Text>(
        K::Label(skills, "", {52 + sw, 0, sw, 30}, {.size = 20, .align = TextAnchor::Right, .display = false}));
    info->lblUpgradeSkill3 = Ref<Text>(
        K::Label(skills, "", {52 + 2 * sw, 0, sw, 30}, {.size = 20, .align = TextAnchor::Right, .display = false}));
    GameObject* total = K::Place(card, "Total", 8, 362, kCardW - 16, 32);
    K::AddSliced(total, "panel_stone", K::kPanelBorder, 0.15f);
    K::AddImage(K::Place(total, "coin", 6, 2, 28, 28), "icon_coin");
    info->lblCoinsUsed = Ref<Text>(K::Label(total, "", {40, 0, kCardW - 60, 32},
                                            {.size = 24, .align = TextAnchor::Right, .color = K::kGold, .outline = 3}));
    c->debugInfo = Ref<HeroDebugInfo>(info);
    return c;
}

// A row of cards centred in a panel `w` wide.
std::vector<Ref<DebugHeroCard>> CardRow(GameObject* panel, float w, float y, int count) {
    std::vector<Ref<DebugHeroCard>> cards;
    // There is one gap fewer than there are cards. Four cards need 4 × 184 + 3 × 14 = 778, so in a
    // 1020-wide panel the first one starts at (1020 − 778) / 2 = 121.
    const float row = count * kCardW + (count - 1) * kCardGap;
    for (int i = 0; i < count; ++i) cards.emplace_back(MakeCard(panel, (w - row) / 2 + i * (kCardW + kCardGap), y));
    return cards;
}

// Builds one counter cell and hands its value label back through `label`, which Start later writes
// to. Cells are 236 wide and the callers step x by 248, leaving gaps of 12.
void Counter(GameObject* panel, const char* icon, const char* caption, float x, Ref<Text>& label) {
    GameObject* cell = K::Place(panel, caption, x, 80, 236, 140);
    K::AddSliced(cell, "panel_dark", K::kPanelBorder, 0.3f);
    K::AddImage(K::Place(cell, "icon", 12, 14, 56, 56), icon);
    K::Label(cell, caption, {72, 14, 156, 56},
             {.size = 24, .align = TextAnchor::Left, .color = K::kParchment, .display = false});
    label = Ref<Text>(K::Label(cell, "0", {12, 74, 212, 56}, {.size = 40, .color = K::kGold, .outline = 3}));
}

// The definitions load from the text assets the launch holds; a scene
// opened straight from the command line makes that holder itself.
void EnsureGameData() {
    // A manager already in the session means the data is there, and nothing is created twice.
    if (shell::GameSession::Current().Find<data::GameDataManager>()) return;
    // The text assets have to be loaded before the manager is asked for, since its definitions
    // come from them. The holder is kept across scene loads.
    if (!data::GameTextAssets::GetInstance()) {
        GameObject* holder = GameObject::Create("GameTextAssets");
        DontDestroyOnLoad(holder);
        holder->AddComponent<data::GameTextAssets>()->LoadFromResources();
    }
    data::GameDataManager::GetInstance();
}

}  // namespace

// Shows one hero on the card and can be called again for another, as it rewrites what depends on
// the hero. A null hero leaves the card as it was.
void DebugHeroCard::SetHeroData(const std::shared_ptr<CharacterModel>& hero) {
    if (!hero) return;
    if (auto* t = lblName.get()) t->text = hero->name;
    if (auto* t = lblLevel.get()) t->text = "Lv. " + std::to_string(hero->level);
    if (auto* f = imgFrame.get()) f->sprite = std::string("ui/") + FrameFor(hero->gameItemType);
    // The portrait from the definition's picture; its first letter when the
    // picture is not among the game's art.
    const std::string path = quorvel::shell::StringExtensions::RemoveRedundantResourceLink(hero->spritePath);
    // An empty path is ruled out before the lookup; otherwise the picture counts as present if it
    // exists as .svg or .png.
    const bool hasPicture = !path.empty() && Resources::Exists(path, std::array<std::string_view, 2>{".svg", ".png"});
    if (auto* p = imgPortrait.get()) {
        p->sprite = hasPicture ? path : "";
        // Without a picture the image turns fully transparent, so only the frame and the initial
        // show.
        p->color = hasPicture ? Color::White() : Color{0, 0, 0, 0};
    }
    if (auto* t = lblInitial.get()) t->text = hasPicture ? "" : FirstLetter(hero->name);
    // As many stars as the hero has evolution stages, lit up to its own,
    // centred under the level.
    const int maxStars = std::min<int>(kStars, static_cast<int>(hero->evolutionList.size()));
    // With four stages and evolution level 2, stars 0 to 3 are shown and the first two are lit.
    // Their centres start at (184 − 4 × 27) / 2 + 13 = 51 and step by 27; the 13 is half a star's
    // width.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        Image* s = stars[static_cast<size_t>(i)].get();
        if (!s) continue;
        s->gameObject()->SetActive(i < maxStars);
        s->sprite = i < hero->evolutionLevel ? "ui/icon_star" : "ui/icon_star_off";
        s->rectTransform()->anchoredPosition.x = (kCardW - maxStars * 27.0f) / 2 + i * 27.0f + 13;
    }
    if (auto* row = skillsRow.get()) row->SetActive(!hero->isSupport);
    if (auto* info = debugInfo.get()) info->SetHeroData(hero);
}

// Reads isDebug once to choose the source of the heroes, then fills the cards and counters. If
// isDebug is off and there is no player data, both lists stay empty and every card is hidden.
void DebugSceneControl::Start() {
    auto* dm = data::GameDataManager::GetInstance();
    std::vector<std::shared_ptr<CharacterModel>> heroes, allies;
    if (isDebug) {
        // Only the pointers are copied, so these cards show the definition objects themselves, at
        // whatever level those hold.
        heroes = dm->listMainCharacter.listCharacters;
        // Every ally at level 1; copies, so the definitions keep their own level.
        for (const auto& def : dm->listSupportCharacter.listCharacters) {
            if (!def) continue;
            auto ally = std::make_shared<CharacterModel>();
            ally->CopyDataFromOtherChar(*def);
            // Set after the copy so that copied values cannot replace it. The flag hides the
            // skills row and selects the ally branch of the damage formula.
            ally->isSupport = true;
            ally->level = 1;
            allies.push_back(ally);
        }
    } else if (dm->playerData) {
        heroes = dm->playerData->listMainCharacter.listCharacters;
        allies = dm->playerData->listSupportCharacter.listCharacters;
    }
    // Walks the cards rather than the list: spare cards are hidden and heroes beyond the last card
    // are not shown. Three heroes on four cards switch the fourth off. A null entry hides its own
    // card without moving the others.
    auto fill = [](std::vector<Ref<DebugHeroCard>>& cards, const std::vector<std::shared_ptr<CharacterModel>>& list) {
        for (size_t i = 0; i < cards.size(); ++i) {
            DebugHeroCard* card = cards[i].get();
            if (!card) continue;
            const bool shown = i < list.size() && list[i];
            card->gameObject()->SetActive(shown);
            if (shown) card->SetHeroData(list[i]);
        }
    };
    fill(listHeroUI, heroes);
    auto& prefs = Preferences::Shared();
    // A key that was never saved counts as 0, so a fresh profile still gets a formatted number.
    auto money = [&prefs](const char* key) { return shell::VqHelper::FormatGameMoney(prefs.GetInt(key, 0)); };
    if (auto* t = lblTotalGem.get()) t->text = money("totalDiamond");
    if (auto* t = lblTotalGemUsed.get()) t->text = money("diamondUsed");
    if (auto* t = lblTotalCoins.get()) t->text = money("totalCoins");
    if (auto* t = lblTotalCoinsUsed.get()) t->text = money("totalCoinsUsed");
    fill(listAlliesUI, allies);
}

// Does nothing when there is no main controller to carry out the scene change.
void DebugSceneControl::CloseAction() {
    if (auto* host = MainController::GetInstance()) host->goToScecen(data::GameDataManager::GetInstance()->HomeScene);
}

void RegisterDebugScene() {
    SceneManager::Register(kDebugSceneName, [](Scene&) {
        // Must come first, because the number of hero cards below is read from the loaded
        // definitions.
        EnsureGameData();
        GameObject* root = K::SceneCanvas("DebugCanvas", Color{30, 24, 40, 255});
        auto* ctl = root->AddComponent<DebugSceneControl>();
        // Chooses the full set of definitions over the player's own heroes, and has to be set
        // before Start reads it.
        ctl->isDebug = true;
        K::Ribbon(root, "DEBUG", {190, 24, 700, 130}, 60, 0.9f);
        Button* close = K::CloseButton(root, 960, 40, 96);
        // The handler holds a Ref and tests it on each click, so a click does nothing once the
        // controller is gone.
        close->onClick.Connect([c = Ref<DebugSceneControl>(ctl)] {
            if (auto* s = c.get()) s->CloseAction();
        });

        GameObject* money = K::Panel(root, "panel_stone", {30, 170, 1020, 240}, "Lifetime");
        Counter(money, "icon_gem", "Gems got", 20, ctl->lblTotalGem);
        Counter(money, "icon_gem", "Gems spent", 268, ctl->lblTotalGemUsed);
        Counter(money, "icon_coin", "Coins got", 516, ctl->lblTotalCoins);
        Counter(money, "icon_coin", "Coins spent", 764, ctl->lblTotalCoinsUsed);

        auto* dm = data::GameDataManager::GetInstance();
        // Together with the min below this gives four or five cards: two heroes still get four,
        // and seven get five, because six would need 6 × 184 + 5 × 14 = 1174 units in a 1020-wide
        // panel.
        const int mainCards = std::max<int>(4, static_cast<int>(dm->listMainCharacter.listCharacters.size()));
        GameObject* mains = K::Panel(root, "panel_wood", {30, 420, 1020, 510}, "Main heroes");
        ctl->listHeroUI = CardRow(mains, 1020, 84, std::min(mainCards, 5));
        GameObject* allies = K::Panel(root, "panel_wood", {30, 940, 1020, 960}, "Allies");
        ctl->listAlliesUI = CardRow(allies, 1020, 84, kAllyCards / 2);
        // The second row starts at 84 + 400 + 12 = 496 and ends at 896, inside the 960-high panel.
        // It is appended after the first row, so ally 5 lands on its first card.
        auto second = CardRow(allies, 1020, 84 + kCardH + 12, kAllyCards / 2);
        ctl->listAlliesUI.insert(ctl->listAlliesUI.end(), second.begin(), second.end());
    });
}

}  // namespace quorvel::screens
