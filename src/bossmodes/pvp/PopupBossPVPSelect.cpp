/*
 * Draws the search, the draft and the main-hero choice, and passes card clicks on to
 * BossPVPManager. A click does not mark its card: the card becomes selected when OnAllySelected or
 * OnHeroSelected is called on the view. SetupSquadList decides which row is the player's, and the
 * two squad indexes then fill the rows slot by slot until ClearPopup rewinds them. myTurn_ is kept
 * between calls because UpdateTimer needs it to decide whether the countdown makes a sound and
 * blinks.
 */
#include "bossmodes/pvp/PopupBossPVPSelect.h"

#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/pvp/BossPVPSelectHeroController.h"
#include "bossmodes/ui/BossKit.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/SkeletonFigureUI.h"
#include "shell/SoundManager.h"
#include "shell/TextFormatter.h"

namespace quorvel::bossmodes {

namespace {

// Covers both an index outside the list and a null entry, so callers can pass unchecked ids: a
// charType of 0 arrives here as -1 and never reaches the list.
std::string SpritePath(const data::SpriteList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return "";
    return list[static_cast<size_t>(index)]->path;
}

}  // namespace

// ---- item slots and cards ------------------------------------------------------------------------

void BossPVPItem::UpdateUI(const BossPVPItemModel& item) {
    auto* dm = data::GameDataManager::GetInstance();
    auto def = dm ? dm->GetItemWithId(item.itemId) : nullptr;
    if (!def) {
        gameObject()->SetActive(false);
        return;
    }
    // The slot may have been hidden by an earlier fill, so it has to be switched on again.
    gameObject()->SetActive(true);
    if (tmpLevel) tmpLevel->text = "Lv." + std::to_string(item.level);
    const int rarity = static_cast<int>(def->gameItemType);
    if (auto* reg = data::GamePrefabsManager::GetInstance()) {
        if (_imgBg) _imgBg->sprite = SpritePath(reg->listImgRareBg, rarity);
        if (imgBoder) {
            imgBoder->sprite = SpritePath(reg->listImgRareBoder, rarity);
            imgBoder->color = engine::Color::White();
        }
        if (imgItem) {
            auto sprite = reg->GetItemSprite(*def);
            imgItem->sprite = sprite ? sprite->path : "";
        }
    }
}

// Shared by both kinds of card; `ally` chooses the hero table and the sprite list in which
// charType is looked up.
void BossPVPAllyItem::Fill(const BossPVPHeroModel& hero, bool ally) {
    // Cards are reused, so the old mark is cleared here; the isSelectd flag itself is cleared by
    // SetIndex, which the popup calls just before UpdateUI.
    if (objSelect) objSelect->SetActive(false);
    // Stars light from the first one up: level 2 turns on stars 0 and 1 and turns off the rest.
    for (size_t j = 0; j < starList.size(); ++j)
        if (starList[j]) starList[j]->SetActive(static_cast<int>(j) < hero.elvolutionLevel);
    auto* dm = data::GameDataManager::GetInstance();
    auto def = dm ? (ally ? dm->GetAlliesHeroWithID(hero.charType) : dm->GetMainHeroWithId(hero.charType)) : nullptr;
    // charType counts from 1 and the sprite lists from 0, so hero 3 uses entry 2.
    if (auto* reg = data::GamePrefabsManager::GetInstance(); reg && imgHero)
        imgHero->sprite = SpritePath(ally ? reg->listImgItemAllyHero : reg->listImgItemMainHero, hero.charType - 1);
    if (tmpName) tmpName->text = def ? def->name : "";
    if (tmpLevel) tmpLevel->text = shell::TextFormatter::Format("{0}", {std::to_string(hero.level)});
    for (size_t k = 0; k < itemList.size(); ++k) {
        if (!itemList[k]) continue;
        // Slots past the end of the hero's item list are hidden, or they would keep showing the
        // items of the previous hero.
        if (k < hero.itemModelList.size())
            itemList[k]->UpdateUI(hero.itemModelList[k]);
        else
            itemList[k]->gameObject()->SetActive(false);
    }
}

void BossPVPAllyItem::UpdateUI(const BossPVPHeroModel& hero) { Fill(hero, true); }

void BossPVPAllyItem::OnBtnSelectClick() {
    auto* pvp = BossPVPManager::Instance;
    // A card can be picked once, and only while this side is on turn.
    if (!pvp || isSelectd || !pvp->selectHeroController->IsMyTurn()) return;
    pvp->SelectAllies(index);
}

void BossPVPAllyItem::OnHeroSelected() {
    // Blocks further clicks on this card until SetIndex prepares it for another hero.
    isSelectd = true;
    if (objSelect) objSelect->SetActive(true);
}

void BossPVPHeroItem::UpdateUI(const BossPVPHeroModel& hero) { Fill(hero, false); }

void BossPVPHeroItem::OnBtnSelectClick() {
    auto* pvp = BossPVPManager::Instance;
    // The main-hero choice is not made in turns, so unlike the ally cards there is no IsMyTurn
    // test.
    if (!pvp || isSelectd) return;
    pvp->SelectMainHero(index);
}

void BossPVPAlliesSquadUI::SetHeroData(int charID, int evolutionLevel) {
    for (size_t j = 0; j < starList.size(); ++j)
        if (starList[j]) starList[j]->SetActive(static_cast<int>(j) < evolutionLevel);
    auto* reg = data::GamePrefabsManager::GetInstance();
    // A charID of 0 wraps round to a huge index here, which is harmless because the next line
    // returns before the index is used.
    const size_t i = static_cast<size_t>(charID - 1);
    if (!reg || charID < 1 || i >= reg->listHeroSupportDataAssets.size()) return;
    // The idle animations are shared in cycles of nine: charID 11 gives i = 10 and so uses
    // animation 1.
    if (_heroSkeleton)
        _heroSkeleton->SetSkeleton(reg->listHeroSupportDataAssets[i], std::string(reg->idleAlliesAnim[i % 9]));
    if (heroObj) heroObj->SetActive(true);
}

void BossPVPAlliesSquadUI::HideHero() {
    if (heroObj) heroObj->SetActive(false);
}

// ---- the popup -----------------------------------------------------------------------------------

void PopupBossPVPSelect::OnExitBossPVP() {
    if (auto* pvp = BossPVPManager::Instance) pvp->ExitMatch();
}

void PopupBossPVPSelect::ShowPopup() {
    if (auto* pc = GetComponent<shell::PopupController>())
        pc->ShowPopup();
    else
        gameObject()->SetActive(true);
}

void PopupBossPVPSelect::ClearPopup() {
    // The indexes must go back to 0 together with hiding the heroes, or the next draft would start
    // filling in the middle of the rows.
    playerSquadIndex = opponentSquadIndex = 0;
    for (auto* s : topSquadList) s->HideHero();
    for (auto* s : botSquadList) s->HideHero();
}

void PopupBossPVPSelect::ShowWatingUI() {
    if (objWait) objWait->SetActive(true);
    if (objSelect) objSelect->SetActive(false);
    if (objMainhero) objMainhero->SetActive(false);
}

void PopupBossPVPSelect::ShowSelectUI() {
    if (objWait) objWait->SetActive(false);
    if (objSelect) objSelect->SetActive(true);
    if (objAlly) objAlly->SetActive(true);
    if (objMainhero) objMainhero->SetActive(false);
}

void PopupBossPVPSelect::ShowCancleUI() {
    Banner(shell::Lang::GetInstance()->getString("boss.pvp.not.match"));
    if (tmpCountDown) tmpCountDown->text.clear();
}

// Only pointers to the rows are switched, and AddPlayerSquad and AddOpponentSquad write through
// them. Call this before adding the first hero, or it may land in the other side's row.
void PopupBossPVPSelect::SetupSquadList(bool ownerOnTop) {
    shell::Lang* lang = shell::Lang::GetInstance();
    if (ownerOnTop) {
        playerSquadList = &topSquadList;
        opponentSquadList = &botSquadList;
        if (tmpPlayer1) tmpPlayer1->text = lang->getString("your_line_up");
        if (tmpPlayer2) tmpPlayer2->text = lang->getString("opponent_line_up");
    } else {
        playerSquadList = &botSquadList;
        opponentSquadList = &topSquadList;
        if (tmpPlayer1) tmpPlayer1->text = lang->getString("opponent_line_up");
        if (tmpPlayer2) tmpPlayer2->text = lang->getString("your_line_up");
    }
}

void PopupBossPVPSelect::UpdateItemList(const HeroList& heroes) {
    // Goes over the cards rather than the heroes, so cards without a hero are hidden and heroes
    // beyond the last card are ignored.
    for (size_t i = 0; i < allyItemList.size(); ++i) {
        allyItemList[i]->SetIndex(static_cast<int>(i));
        if (i < heroes.size() && heroes[i]) {
            allyItemList[i]->gameObject()->SetActive(true);
            allyItemList[i]->UpdateUI(*heroes[i]);
        } else {
            allyItemList[i]->gameObject()->SetActive(false);
        }
    }
}

void PopupBossPVPSelect::OnAllySelected(int index) {
    if (index >= 0 && index < static_cast<int>(allyItemList.size()))
        allyItemList[static_cast<size_t>(index)]->OnHeroSelected();
}

void PopupBossPVPSelect::AddPlayerSquad(const BossPVPHeroModel& hero) {
    if (playerSquadIndex < static_cast<int>(playerSquadList->size()))
        (*playerSquadList)[static_cast<size_t>(playerSquadIndex)]->SetHeroData(hero.charType, hero.elvolutionLevel);
    // Counts even when the row is full, in which case the hero is simply not shown.
    ++playerSquadIndex;
}

void PopupBossPVPSelect::AddOpponentSquad(const BossPVPHeroModel& hero) {
    if (opponentSquadIndex < static_cast<int>(opponentSquadList->size()))
        (*opponentSquadList)[static_cast<size_t>(opponentSquadIndex)]->SetHeroData(hero.charType, hero.elvolutionLevel);
    ++opponentSquadIndex;
}

void PopupBossPVPSelect::Banner(const std::string& text) {
    if (!tmpTurn) return;
    tmpTurn->text = text;
    engine::GameObject* g = tmpTurn->gameObject();
    // A punch stopped halfway leaves the text at an odd scale, so the old tween is killed and the
    // scale set back to 1 before the next one starts. SetTarget ties the new tween to the same
    // object, which is how this Kill finds it.
    engine::Tweens::Kill(g);
    g->transform().localScale = {1, 1, 1};
    engine::Tweens::PunchScale(g, {0.5f, 0.5f, 0}, 0.5f, 3, 1)->SetTarget(g);
}

void PopupBossPVPSelect::OnUpdateTurnUI() {
    auto* pvp = BossPVPManager::Instance;
    shell::Lang* lang = shell::Lang::GetInstance();
    // Stays false without a manager, which also keeps the GetHeroCount call below from using a
    // null pointer.
    myTurn_ = pvp && pvp->selectHeroController->IsMyTurn();
    ShowTimer(myTurn_);
    if (myTurn_) {
        Banner(shell::TextFormatter::Format(lang->getString("your_turn"),
                                            {std::to_string(pvp->selectHeroController->GetHeroCount())}));
    } else {
        Banner(shell::TextFormatter::Format("<color=#FF0000>{0}</color>", {lang->getString("opponent_turn")}));
    }
    if (objHightLight) objHightLight->SetActive(myTurn_);
}

void PopupBossPVPSelect::ShowTimer(bool show) {
    if (tmpCountDown) tmpCountDown->gameObject()->SetActive(show);
}

void PopupBossPVPSelect::UpdateTimer(int sec) {
    if (!tmpCountDown) return;
    // Ends the blink begun on the previous tick; left running, it would go on changing the colour
    // after the reset to white.
    engine::Tweens::Kill(tmpCountDown);
    tmpCountDown->text = std::to_string(sec);
    tmpCountDown->color = engine::Color::White();
    if (!myTurn_) return;
    shell::SoundManager::GetInstance()->PlayButtonClick();
    // Blinking begins at 5 seconds, not at 6, and starts afresh with each later tick.
    if (sec <= 5)
        engine::Tweens::ColorTo(tmpCountDown, engine::Color{255, 40, 40, 255}, 0.5f)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            ->SetTarget(tmpCountDown);
}

void PopupBossPVPSelect::ShowSelectMainHero(const HeroList& heroes) {
    Banner(shell::Lang::GetInstance()->getString("start_main_hero"));
    if (objWait) objWait->SetActive(false);
    if (objSelect) objSelect->SetActive(true);
    if (objAlly) objAlly->SetActive(false);
    if (objMainhero) objMainhero->SetActive(true);
    // Set directly because this step has no turns; otherwise a player whose opponent picked last
    // would get a countdown without sound or blinking.
    myTurn_ = true;
    for (size_t i = 0; i < heroItemList.size(); ++i) {
        heroItemList[i]->SetIndex(static_cast<int>(i));
        if (i < heroes.size() && heroes[i]) {
            heroItemList[i]->gameObject()->SetActive(true);
            heroItemList[i]->UpdateUI(*heroes[i]);
        } else {
            heroItemList[i]->gameObject()->SetActive(false);
        }
    }
}

void PopupBossPVPSelect::OnHeroSelected(int index) {
    if (index >= 0 && index < static_cast<int>(heroItemList.size()))
        heroItemList[static_cast<size_t>(index)]->OnHeroSelected();
}

void PopupBossPVPSelect::StartFightBoss() {
    Banner(shell::Lang::GetInstance()->getString("start_match"));
    ShowTimer(false);
}

}  // namespace quorvel::bossmodes
