// The ally evolution screen and the popup host's hero and ally detail.
#include <memory>

#include "data/GameConstant.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "home/allies/AlliesEvolutionControl.h"
#include "home/allies/HeroSupportDetailUI.h"
#include "home/heroes/HeroOutGameUI.h"
#include "home/heroes/SkillUIController.h"
#include "home/lineup/HeroCellTabCastleUI.h"
#include "home/lineup/HeroFigureUI.h"
#include "home/templates/HeroScreens.h"
#include "home/templates/HomeBuilders.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using widgets::R;
using widgets::Tr;

namespace {

// A line-up cell (figure, name, level, stars) at a fixed place, or in a list.
HeroCellTabCastleUI* AllyCard(GameObject* parent, float x, float y, float w, float h, bool inList) {
    // Both ways end with the same pair: cellObj, the outer object that carries the component and
    // the button, and card, which holds the visible parts. In a list x and y are not used, and the
    // outer object is the parent of the card that ListCell returns.
    GameObject* cellObj = nullptr;
    GameObject* card = nullptr;
    if (inList) {
        card = K::ListCell(parent, w, h, "panel_stone", 0.35f);
        cellObj = card->parent();
    } else {
        cellObj = K::Place(parent, "Card", x, y, w, h);
        card = K::Fill(cellObj, "card");
        K::AddSliced(card, "panel_stone", K::kPanelBorder, 0.35f);
    }
    auto* cell = cellObj->AddComponent<HeroCellTabCastleUI>();
    GameObject* select = K::Fill(card, "Select", -6);
    // Decorations have raycastTarget off, so a tap passes through them to the button on the outer
    // object.
    K::AddSliced(select, "frame_gold", K::kPanelBorder, 0.4f)->raycastTarget = false;
    select->SetActive(false);
    cell->selectHero = R(select);
    // Sizes follow from the card: 260 by 330 gives a figure of 240 by 220 with the name at y 250,
    // and 170 by 250 gives 150 by 140 with the name at y 170. Much smaller cards would leave the
    // figure no height, since 110 is taken off.
    GameObject* fig = K::Place(card, "Figure", 10, 30, w - 20, h - 110);
    cell->imgHero = R(fig->AddComponent<HeroFigureUI>());
    cell->lblName = R(K::Label(card, "", {6, h - 80, w - 12, 34}, {.size = 24, .color = K::kParchment, .outline = 3}));
    // Long names shrink to fit, down to size 14, instead of running out of the card.
    cell->lblName->bestFit = true;
    cell->lblName->minSize = 14;
    cell->lblName->maxSize = 24;
    GameObject* lvl = K::Place(card, "Level", 8, 6, 56, 38);
    K::AddSliced(lvl, "panel_dark", K::kPanelBorder, 0.25f)->raycastTarget = false;
    cell->lblLevel = R(K::AddText(lvl, "", {.size = 24, .outline = 2}));
    // Four stars of 30 take 120, so starting at half the width less 60 centres them: x 70 on a
    // card 260 wide, x 25 on one of 170.
    for (auto& s : widgets::Stars(card, w / 2 - 60, h - 44, 4, 30)) cell->heroStar.push_back(s);
    GameObject* check = K::Place(card, "Check", w - 52, 6, 44, 44);
    K::AddImage(check, "toggle_check")->raycastTarget = false;
    cell->checkMarkObj = R(check);
    GameObject* news = K::Badge(card, "NEW", w, 44);
    news->SetActive(false);
    cell->imgNews = R(news);
    // An invisible image over the whole cell gives the button a surface to be tapped on.
    K::AddImage(cellObj, "", Color::Clear());
    auto* b = cellObj->AddComponent<Button>();
    b->pressedScale = 0.96f;
    // The handler keeps a Ref and checks it at each tap, so it does not rely on a raw pointer to
    // the cell. The other buttons in these screens follow the same pattern.
    Ref<HeroCellTabCastleUI> ref(cell);
    b->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->SelectHero();
    });
    return cell;
}

// Builds the screen top down and hands each part to AlliesEvolutionControl through its fields. The
// buttons do nothing but call that control, so the rules of evolving stay out of the layout.
// Places inside a panel count from that panel's corner, not from the screen's.
void AlliesEvolutionScreen(GameObject& root) {
    root.name = "AlliesEvolution";
    root.AddComponent<RectTransform>()->Stretch();
    // The screen covers the pages and stops at the tab bar.
    GameObject* back = K::Place(&root, "Backdrop", 0, 176, 1080, 1536);
    // Fully opaque, from y 176 to 1712; the lowest panel ends at 1706 and so stays on it.
    K::AddImage(back, "", Color{22, 14, 32, 255});
    auto* evo = root.AddComponent<AlliesEvolutionControl>();
    Ref<AlliesEvolutionControl> ref(evo);
    K::Ribbon(&root, Tr("allies_evolution"), {190, 186, 700, 130}, 54);
    Button* close = K::CloseButton(&root, 964, 196, 96);
    close->onClick.Connect([ref] {
        if (auto* e = ref.get()) e->BackAction();
    });

    // The target and the two material slots.
    GameObject* stage = K::Panel(&root, "panel_stone", {20, 320, 1040, 560}, nullptr);
    evo->langEvolution = R(K::Label(stage, "", {0, 16, 1040, 50}, {.size = 38, .color = K::kGold, .outline = 4}));
    // Makes one slot out of two objects on the same rectangle: a plate with a plus sign and an
    // ally card. Pointers to members tell it which two fields of the control to fill, so the three
    // slots share this code.
    auto slot = [&](float x, const char* name, Ref<HeroCellTabCastleUI> AlliesEvolutionControl::*cellField,
                    Ref<GameObject> AlliesEvolutionControl::*emptyField) {
        GameObject* empty = K::Place(stage, name, x, 90, 260, 330);
        K::AddSliced(empty, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
        GameObject* plus = K::Place(empty, "Plus", 80, 110, 100, 100);
        K::AddImage(plus, "home_plus")->raycastTarget = false;
        evo->*emptyField = R(empty);
        HeroCellTabCastleUI* cell = AllyCard(stage, x, 90, 260, 330, false);
        // Hidden at first, so an empty slot shows its plate.
        cell->gameObject()->SetActive(false);
        evo->*cellField = R(cell);
        return cell;
    };
    // Slots are 260 wide with gaps of 70, and 60 is left at both edges of the 1040 panel. The
    // target's centre, 390 + 130 = 520, is therefore the panel's centre.
    slot(60, "Material1", &AlliesEvolutionControl::heroMat1, &AlliesEvolutionControl::matNothing1);
    slot(390, "Target", &AlliesEvolutionControl::heroUpgradate, &AlliesEvolutionControl::heroEvoNothing);
    slot(720, "Material2", &AlliesEvolutionControl::heroMat2, &AlliesEvolutionControl::matNothing2);
    // A remove button straddles the right edge of its material card: x 260 to 330 over the edge at
    // 320, and 920 to 990 over the edge at 980. The target slot has none.
    for (auto [x, field, reset] : {std::tuple{260.0f, &AlliesEvolutionControl::btnRemoveMat1, 1},
                                   std::tuple{920.0f, &AlliesEvolutionControl::btnRemoveMat2, 2}}) {
        Button* remove = K::CloseButton(stage, x, 80, 70);
        evo->*field = R(remove->gameObject());
        // An ordinary int copy, which the handler can capture by value; it outlives the loop.
        const int which = reset;
        remove->onClick.Connect([ref, which] {
            if (auto* e = ref.get()) which == 1 ? e->ResetHeroMat1() : e->ResetHeroMat2();
        });
        // Starts hidden like the card it would clear.
        remove->gameObject()->SetActive(false);
    }
    // Same x and width as the target slot and just below it: the card ends at y 420, the name
    // starts at 424.
    evo->lblHeroName = R(K::Label(stage, "", {390, 424, 260, 40}, {.size = 30, .color = K::kGold, .outline = 3}));
    // The rate and its bar.
    evo->langSuccesRate = R(K::Label(stage, "", {60, 470, 300, 50},
                                     {.size = 32, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3}));
    GameObject* barBack = K::Place(stage, "RateBar", 360, 478, 420, 36);
    K::AddSliced(barBack, "bar_frame", Border{20, 0, 20, 0}, 1);
    GameObject* fill = K::Fill(barBack, "Fill", 4);
    Image* fillImg = K::AddImage(fill, "bar_fill_red");
    // A filled image is cut off by fillAmount, from 0 to 1, rather than resized. It starts at 0,
    // in step with the "--|--" text that stands for no rate yet.
    fillImg->type = Image::Type::Filled;
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    fillImg->fillAmount = 0;
    evo->imgProgress = R(fillImg);
    evo->lblSuccessRate =
        R(K::Label(stage, "--|--", {790, 470, 200, 50}, {.size = 38, .align = TextAnchor::Left, .outline = 3}));
    evo->lblAlert = R(K::Label(stage, "", {60, 520, 920, 36},
                               {.size = 26, .color = Color{255, 160, 120, 255}, .display = false, .outline = 2}));

    // The price, the ad bonus and the evolve button.
    GameObject* actions = K::Place(&root, "Actions", 20, 890, 1040, 120);
    evo->coinsEvoObj = R(widgets::CostBox(actions, "icon_coin", 0, 20, 240, 76));
    // The control gets the box and its text separately: one to show or hide, the other for the
    // amount. The argument true also finds a text on an inactive object.
    evo->lblCoinsEvo = R(evo->coinsEvoObj->GetComponentInChildren<Text>(true));
    evo->gemEvoObj = R(widgets::CostBox(actions, "icon_gem", 250, 20, 200, 76));
    evo->lblGemEvo = R(evo->gemEvoObj->GetComponentInChildren<Text>(true));
    Button* ads = K::MakeButton(actions, "orange", "+10%", {470, 10, 220, 100}, 36);
    GameObject* video = K::Place(ads->gameObject(), "Video", 14, 24, 56, 56);
    K::AddImage(video, "icon_video")->raycastTarget = false;
    ads->disabledSprite = "ui/button_grey";
    evo->btnAds = R(ads);
    ads->onClick.Connect([ref] {
        if (auto* e = ref.get()) e->ShowVideoAds();
    });
    Button* go = K::MakeButton(actions, "blue", Tr("evolution"), {710, 10, 330, 100}, 40);
    go->onClick.Connect([ref] {
        if (auto* e = ref.get()) e->EvolutionHeroAction();
    });

    // The allies to pick from, and their free copies as material.
    GameObject* lists = K::Panel(&root, "panel_wood", {20, 1020, 1040, 686}, nullptr);
    evo->langSellectAllies = R(K::Label(lists, "", {30, 14, 600, 46},
                                        {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    Button* more = K::MakeButton(lists, "green", Tr("buy_more_allies"), {700, 12, 310, 64}, 28);
    // The caption was already translated when the button was made; the field lets the control
    // write it again.
    evo->langBuyMoreAllies = R(more->gameObject()->GetComponentInChildren<Text>(true));
    more->onClick.Connect([ref] {
        if (auto* e = ref.get()) e->BuyMoreAllies();
    });
    // The cell size 170 by 250 is repeated in the material grid and in alliesCell below, so change
    // the three together.
    widgets::GridParts mine = widgets::ScrollGrid(lists, "Allies", 30, 80, 980, 270, {170, 250}, {12, 0}, true);
    evo->_listAllies = R(mine.content);
    evo->langSelectMaterial = R(K::Label(lists, "", {30, 356, 980, 46},
                                         {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    widgets::GridParts mats = widgets::ScrollGrid(lists, "Materials", 30, 410, 980, 260, {170, 250}, {12, 0}, true);
    evo->_listAlliesMat = R(mats.content);
    // The control calls this to add a card to either list, passing the container it should go
    // into. The zeros are placeholders, as a list card has no fixed place.
    evo->alliesCell = [](GameObject* container) { return AllyCard(container, 0, 0, 170, 250, true); };
    evo->langNotes = R(K::Label(&root, "", {40, 1012, 1000, 8}, {.size = 1, .color = K::kParchment, .display = false}));

    // The effects of the outcome.
    GameObject* fxPlace = K::Place(stage, "Outcome", 390, 90, 260, 330);
    // One object over the target slot serves both outcomes, so switching it on or off through one
    // field also affects the other.
    evo->evoSuccessParticle = R(fxPlace);
    evo->evoLoseParticle = R(fxPlace);
}

// Builds the detail popup hidden: a frame, a row of evolution toggles, the ally's figure and
// stats, and a skill card. PopupAlliesDetailControl receives the toggles and the detail component,
// which in turn holds the skill component.
void AlliesDetailPopup(GameObject& root) {
    root.name = "popupAlliesDetail";
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("hero_info"), 960, 1100);
    K::AnimateFrame(f)->_destroy = false;
    auto* popup = root.AddComponent<PopupAlliesDetailControl>();
    // As large as the panel and placed at its corner, so positions in Detail and in the panel mean
    // the same spot. The toggles are made later and lie above it.
    GameObject* detailObj = K::Place(f.panel, "Detail", 0, 0, 960, 1100);
    auto* d = detailObj->AddComponent<HeroSupportDetailUI>();
    popup->heroSupportDetailUI = R(d);
    // The evolution toggles: each shows the ally at that evolution.
    auto* group = f.panel->AddComponent<ToggleGroup>();
    Ref<PopupAlliesDetailControl> pref(popup);
    // Tabs start at x 60, 180, 300 and 420, and the last ends at 530, clear of the star row at
    // 580. The first one starts switched on.
    for (int i = 0; i < 4; ++i) {
        Toggle* t = K::Tab(f.panel, std::to_string(i + 1), {60 + 120.0f * i, 100, 110, 70}, i == 0, 34);
        GameObject* star = K::Place(t->gameObject(), "Star", 58, 14, 40, 40);
        K::AddImage(star, "icon_star")->raycastTarget = false;
        // Joined to the group before the handler is connected, so a change caused by joining would
        // not reach the popup.
        t->SetGroup(group);
        const int evolution = i + 1;
        t->onValueChanged.Connect([pref, evolution](bool on) {
            // A switch from 1 to 3 is reported by both toggles, one going off and one going on.
            // Acting on the one that goes on selects evolution 3 just once.
            if (on)
                if (auto* p = pref.get()) p->OnSelectAlliesStar(evolution);
        });
        // Kept in order: index 0 is evolution 1 and index 3 is evolution 4.
        popup->_twAlliesEvolution.emplace_back(t);
    }
    d->_evolutionStars = widgets::Stars(detailObj, 580, 112, 4, 50);
    d->_heroUI = R(widgets::Figure(detailObj, 40, 190, 400, 460));
    d->lblHeroName = R(K::Label(detailObj, "", {480, 190, 440, 60},
                                {.size = 44, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
    d->lblHeroName->bestFit = true;
    d->lblHeroName->minSize = 26;
    d->lblHeroName->maxSize = 44;
    K::Label(detailObj, "Lv", {480, 256, 60, 50},
             {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3});
    d->lvlLevel =
        R(K::Label(detailObj, "", {550, 256, 240, 50}, {.size = 34, .align = TextAnchor::Left, .outline = 3}));
    // Pairs each icon with the label field it belongs to, so one loop builds the rows. The loop's
    // bound of 4 has to match the number of entries.
    const std::pair<const char*, Ref<Text> HeroSupportDetailUI::*> stats[] = {
        {"stat_damage", &HeroSupportDetailUI::lblDamage},
        {"stat_rate", &HeroSupportDetailUI::lblAttachSpeed},
        {"stat_crit", &HeroSupportDetailUI::lblCrit},
        {"stat_blood", &HeroSupportDetailUI::lblBlood}};
    // Rows are 54 high and 64 apart, at y 320, 384, 448 and 512.
    for (int i = 0; i < 4; ++i)
        d->*(stats[i].second) =
            R(widgets::IconLabel(detailObj, stats[i].first, 480, 320 + 64.0f * i, 440, 54, 34, Color::White()));
    d->lblDes =
        R(K::Label(detailObj, "", {40, 670, 880, 110},
                   {.size = 30, .align = TextAnchor::TopLeft, .color = K::kParchment, .display = false, .outline = 2}));
    d->lblDes->bestFit = true;
    d->lblDes->minSize = 18;
    d->lblDes->maxSize = 30;
    // The skill card.
    GameObject* card = K::Place(detailObj, "Skill", 40, 790, 880, 250);
    K::AddSliced(card, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
    auto* skill = card->AddComponent<SkillAlliesUI>();
    d->allieSkillUI = R(skill);
    GameObject* frame = K::Place(card, "Frame", 20, 20, 130, 130);
    K::AddImage(frame, "slot_epic")->raycastTarget = false;
    // A margin of 18 on both sides centres the 94 icon in the 130 frame; the lock uses 35 around
    // 60 and is made later, so it covers the icon.
    GameObject* icon = K::Place(frame, "Icon", 18, 18, 94, 94);
    skill->imgSkill = R(K::AddImage(icon, ""));
    skill->imgSkill->preserveAspect = true;
    GameObject* lock = K::Place(frame, "Lock", 35, 35, 60, 60);
    K::AddImage(lock, "home_lock")->raycastTarget = false;
    skill->lockObj = R(lock);
    skill->lblLevel = R(K::Label(card, "", {20, 160, 130, 40}, {.size = 28, .outline = 3}));
    skill->lblName = R(K::Label(card, "", {170, 20, 680, 50},
                                {.size = 36, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    skill->lblDes =
        R(K::Label(card, "", {170, 70, 680, 100},
                   {.size = 26, .align = TextAnchor::TopLeft, .color = K::kParchment, .display = false, .outline = 2}));
    skill->lblDes->bestFit = true;
    skill->lblDes->minSize = 16;
    skill->lblDes->maxSize = 26;
    // Shares its row with the cost boxes and the upgrade button, spanning x 170 to 850, so it
    // would overlap them if they were shown together.
    skill->lblRequest =
        R(K::Label(card, "", {170, 176, 680, 50},
                   {.size = 28, .align = TextAnchor::Left, .color = Color{255, 140, 110, 255}, .outline = 3}));
    skill->goldUpgrade = R(widgets::CostBox(card, "icon_coin", 170, 176, 220, 60));
    skill->gemUpgrade = R(widgets::CostBox(card, "icon_gem", 400, 176, 200, 60));
    Button* raise = K::MakeButton(card, "green", Tr("upgrade"), {630, 170, 230, 70}, 30);
    skill->btnUpgrade = R(raise);
    Ref<SkillAlliesUI> sref(skill);
    raise->onClick.Connect([sref] {
        if (auto* s = sref.get()) s->UpgradeSkill();
    });
    // The popup only looks at copies: no level-up part.
    d->upgradeParticle = R(d->_heroUI->gameObject()->parent());
    // Hidden last, once the parts and handlers are in place; whoever opens the popup has to
    // activate it.
    root.SetActive(false);
}

}  // namespace

// Registers the builders without running them; a screen is built when its template is used. The
// evolution screen gives way to an earlier registration of the same name, while the detail popup
// is registered regardless.
void RegisterAllyScreens() {
    if (!Templates::Exists(templates::kAlliesEvolution))
        Templates::Register(templates::kAlliesEvolution, [](GameObject& root, bool&) { AlliesEvolutionScreen(root); });
    // The host's hero and ally detail (popup 16) replaces the host's stand-in.
    Templates::Register("popupAlliesDetail", [](GameObject& root, bool&) { AlliesDetailPopup(root); });
}

}  // namespace quorvel::home
