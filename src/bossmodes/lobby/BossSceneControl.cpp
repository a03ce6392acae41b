/*
 * Runs the lobby in which a boss and its star are chosen and the fight is started. Start shows the
 * placeholder state, then LoadCastleData fetches the boss list, opens the boss played last and
 * dresses the hero figures. Changes of boss go through ClampBoss for the index and buttons and
 * then through the Showboss coroutine, with isShowBoss blocking further changes until it ends. The
 * chosen star lives in the shared boss model, which the boss view, the info panel and finally the
 * fight all receive.
 */
#include "bossmodes/lobby/BossSceneControl.h"

#include <algorithm>

#include "battle/CastleManager.h"
#include "battle/SceneChange.h"
#include "bossmodes/lobby/BossInfoUI.h"
#include "bossmodes/lobby/BossUI.h"
#include "bossmodes/records/BossHunterManager.h"
#include "bossmodes/ui/BossKit.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/PopupController.h"
#include "shell/SkeletonFigureUI.h"
#include "shell/SoundManager.h"

namespace quorvel::bossmodes {

namespace {

data::PlayerDataModel* Profile() {
    auto* dm = data::GameDataManager::GetInstance();
    return dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
}

// The remote settings mirror their values into the preferences; read there,
// a value is right also before the settings object has started.
int DailyLimit() { return engine::Preferences::Shared().GetInt("bossHunterDaily", 3); }

}  // namespace

std::string BossSceneControl::DailyText(int vipLevel, int played, int limit) {
    // VIP level 1 still counts as limited, here as in AtDailyLimit and PlayBossHunter; the three
    // conditions must stay in step.
    if (vipLevel > 1) return "Unlimited";
    return std::to_string(played) + "/" + std::to_string(limit);
}

// With a limit of 3, two fights played still allow another and three do not.
bool BossSceneControl::AtDailyLimit(int vipLevel, int played, int limit) { return vipLevel <= 1 && played >= limit; }

void BossSceneControl::Awake() { instance_ = this; }

void BossSceneControl::OnDestroy() {
    // Clears the pointer only if it is still this object, so a lobby that has already taken over
    // stays registered.
    if (instance_ == this) instance_ = nullptr;
}

void BossSceneControl::Start() {
    LoadLanguage();
    // Set back to normal in case the scene before left the game paused or sped up.
    engine::Time::SetTimeScale(1);
    if (showBossParticle) showBossParticle->SetActive(true);
    shell::SoundManager::GetInstance()->PlayBackgroundMusicInGame();
    // The inner max keeps the range valid for an empty list, which gives index 0; the next line
    // then leaves curBossUI null.
    curBoss = std::clamp(curBoss, 0, std::max(0, static_cast<int>(listBoss.size()) - 1));
    curBossUI = listBoss.empty() ? nullptr : listBoss[static_cast<size_t>(curBoss)];
    for (size_t i = 0; i < listBoss.size(); ++i) listBoss[i]->gameObject()->SetActive(static_cast<int>(i) == curBoss);
    // Both start disabled. LoadBossPirze sets the star button once a boss is known, and ClampBoss
    // sets the other on a change of boss.
    if (btnPrevStar) btnPrevStar->interactable = false;
    if (btnPrev) btnPrev->interactable = false;
    const data::PlayerDataModel* player = Profile();
    if (lblDaiLyPlay)
        lblDaiLyPlay->text =
            DailyText(player ? player->vipLevel : 0, player ? player->bossHunterDaily : 0, DailyLimit());
    StartCoroutine(LoadCastleData());
}

void BossSceneControl::LoadLanguage() {}

std::shared_ptr<BossHunterModel> BossSceneControl::GetBossHunterWithID(int id) const {
    for (const auto& boss : _listBossModel.listBossModel)
        if (boss && boss->bossID == id) return boss;
    // An unknown id gives a fresh default model instead of null, so callers can use the result
    // without a check.
    return std::make_shared<BossHunterModel>();
}

engine::Routine BossSceneControl::LoadCastleData() {
    co_await engine::WaitSeconds(0.1f);
    // The list is fetched once. A later ReloadCastleData skips this block and only refreshes the
    // hero figures.
    if (_listBossModel.listBossModel.empty()) {
        auto* hunters = BossHunterManager::GetInstance();
        _listBossModel.listBossModel = hunters->Bosses();
        if (curBossUI) {
            auto boss = GetBossHunterWithID(curBossUI->bossID);
            curBossUI->SetBossHunterData(boss);
            if (bossInfoUI) bossInfoUI->SetBossHunterData(boss);
        }
        engine::Log::Info("List boss: " + std::to_string(_listBossModel.listBossModel.size()));
        const int last = engine::Preferences::Shared().GetInt(kLastBossPlay, 0);
        // OnChangeBoss returns at once for the boss already selected, so that case has to start
        // Showboss itself.
        if (last == curBoss && curBossUI) {
            auto boss = GetBossHunterWithID(curBossUI->bossID);
            // The lobby opens at the highest star unlocked for this boss, not at the star fought
            // last.
            if (auto row = hunters->GetBossDetailWithID(boss->bossID)) boss->curLevel = row->star;
            // Set before the coroutine starts, so a click cannot begin a second change meanwhile.
            isShowBoss = true;
            StartCoroutine(Showboss());
        } else {
            OnChangeBoss(last);
        }
        LoadBossPirze();
        // Showboss swaps the boss in after the same half second, so the heroes are dressed at
        // about the time it appears.
        co_await engine::WaitSeconds(0.5f);
    }
    ShowMainHero();
}

void BossSceneControl::ReloadCastleData() { StartCoroutine(LoadCastleData()); }

void BossSceneControl::ShowMainHero() {
    auto* dm = data::GameDataManager::GetInstance();
    auto* reg = data::GamePrefabsManager::GetInstance();
    if (mainHero && dm) {
        auto hero = dm->GetMainHero();
        // Character ids count from 1 and the assets from 0. An id of 0 turns into a huge unsigned
        // index, which the range check below rejects.
        const size_t i = hero ? static_cast<size_t>(hero->charID - 1) : 0;
        if (hero && reg && i < reg->listMainDataAssets.size())
            mainHero->SetSkeleton(reg->listMainDataAssets[i], "Idle");
    }
    listSupportHero = battle::CastleManager::GetInstance()->listSupportHero;
    // Ally slots are keyed 1 to 4 while the figures are stored from 0, hence the slot - 1.
    for (int slot = 1; slot <= 4; ++slot) {
        shell::SkeletonFigureUI* figure = allyFigures[static_cast<size_t>(slot - 1)];
        if (!figure) continue;
        auto it = listSupportHero.find(slot);
        const auto ally = it != listSupportHero.end() ? it->second : nullptr;
        const size_t i = ally ? static_cast<size_t>(ally->charID - 1) : 0;
        // An empty slot or an ally without a skeleton asset hides its figure, so nothing stays
        // from an earlier line-up.
        if (!ally || !reg || i >= reg->listHeroSupportDataAssets.size()) {
            figure->gameObject()->SetActive(false);
            continue;
        }
        figure->gameObject()->SetActive(true);
        // The idle names repeat after nine allies: id 12 has index 11 and uses name 2.
        figure->SetSkeleton(reg->listHeroSupportDataAssets[i], std::string(reg->idleAlliesAnim[i % 9]));
    }
}

void BossSceneControl::ClampBoss(int value) {
    const int last = static_cast<int>(listBoss.size()) - 1;
    curBoss = value;
    // The upper end is tested first, which also covers short lists: with one boss last is 0, and
    // with none it is -1, and both give index 0 with the two arrows off. With five bosses, 7
    // becomes 4.
    if (curBoss >= last) {
        curBoss = std::max(0, last);
        if (btnNext) btnNext->interactable = false;
        if (btnPrev) btnPrev->interactable = last > 0;
    } else if (curBoss <= 0) {
        curBoss = 0;
        if (btnPrev) btnPrev->interactable = false;
        if (btnNext) btnNext->interactable = true;
    } else {
        if (btnNext) btnNext->interactable = true;
        if (btnPrev) btnPrev->interactable = true;
    }
}

void BossSceneControl::LockIcons(bool locked) {
    for (auto* icon : listBossIcon)
        if (icon) icon->interactable = !locked;
}

void BossSceneControl::OnChangeBoss(int bossSelect) {
    // Ignores the boss already shown and any choice made while another change is running.
    if (bossSelect == curBoss || isShowBoss) return;
    isShowBoss = true;
    LockIcons(true);
    // Remembered before ClampBoss overwrites curBoss, since Showboss needs it to hide the boss
    // that leaves.
    oldBoss = curBoss;
    ClampBoss(bossSelect);
    StartCoroutine(Showboss());
}

void BossSceneControl::NextAction() {
    if (isShowBoss) return;
    oldBoss = curBoss;
    ClampBoss(curBoss + 1);
    // At either end the clamped index doesn't move, so nothing is played and the lobby isn't
    // locked.
    if (curBoss == oldBoss) return;
    isShowBoss = true;
    StartCoroutine(Showboss());
}

void BossSceneControl::PrevAction() {
    if (isShowBoss) return;
    oldBoss = curBoss;
    ClampBoss(curBoss - 1);
    if (curBoss == oldBoss) return;
    isShowBoss = true;
    StartCoroutine(Showboss());
}

engine::Routine BossSceneControl::Showboss() {
    LockIcons(true);
    if (showBossParticle) {
        // Switching the object off and on again restarts an effect that is still active from the
        // last change.
        showBossParticle->SetActive(false);
        showBossParticle->SetActive(true);
    }
    // When the boss stays the same, as on the first opening, there is nothing to hide.
    if (oldBoss >= 0 && oldBoss < static_cast<int>(listBoss.size()) && oldBoss != curBoss)
        listBoss[static_cast<size_t>(oldBoss)]->gameObject()->SetActive(false);
    // The icon is marked without its change event, so this update does not come back as another
    // selection.
    if (curBoss < static_cast<int>(listBossIcon.size()) && listBossIcon[static_cast<size_t>(curBoss)])
        listBossIcon[static_cast<size_t>(curBoss)]->SetIsOnWithoutNotify(true);
    // The effect plays over the empty place for half a second before the new boss appears.
    co_await engine::WaitSeconds(0.5f);
    if (curBoss < static_cast<int>(listBoss.size())) {
        curBossUI = listBoss[static_cast<size_t>(curBoss)];
        curBossUI->gameObject()->SetActive(true);
        // The boss view and the info panel get the same model object, so a star changed through
        // one is seen by both.
        auto boss = GetBossHunterWithID(curBossUI->bossID);
        curBossUI->SetBossHunterData(boss);
        if (bossInfoUI) bossInfoUI->SetBossHunterData(boss);
        LoadBossPirze();
    }
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Equip_sfx);
    co_await engine::WaitSeconds(0.5f);
    // Released only after the second half second, so a whole change keeps the icons and arrows
    // blocked for about one second.
    isShowBoss = false;
    LockIcons(false);
}

void BossSceneControl::NextStarBoss() {
    if (!curBossUI || !curBossUI->curBoss) return;
    auto& boss = *curBossUI->curBoss;
    // At the last star the clamp gives the same star back, so a surplus press only redraws.
    boss.curLevel = BossInfoUI::ClampStar(boss.curLevel + 1, boss);
    curBossUI->ReloadData();
    if (bossInfoUI) bossInfoUI->ReloadData();
    LoadBossPirze();
}

void BossSceneControl::PreviewStarBoss() {
    if (!curBossUI || !curBossUI->curBoss) return;
    auto& boss = *curBossUI->curBoss;
    boss.curLevel = BossInfoUI::ClampStar(boss.curLevel - 1, boss);
    curBossUI->ReloadData();
    if (bossInfoUI) bossInfoUI->ReloadData();
    // Comes after the reloads, because the info panel may correct curLevel and the stars and
    // buttons are drawn from it.
    LoadBossPirze();
}

void BossSceneControl::LoadBossPirze() {
    const auto boss = curBossUI ? curBossUI->curBoss : nullptr;
    const int level = boss ? boss->curLevel : 1;
    kit::SetStars(starObj, level);
    // Uses the same limit as BossInfoUI::ClampStar, so the next button goes off exactly where the
    // clamp would hold the star. Without a boss both level and limit are 1 and both buttons are
    // off.
    const int last = boss ? std::clamp(boss->StarCount(), 1, 9) : 1;
    if (btnNextStar) btnNextStar->interactable = level < last;
    if (btnPrevStar) btnPrevStar->interactable = level > 1;
}

void BossSceneControl::PlayHunterBossAction() {
    const data::PlayerDataModel* player = Profile();
    // Without a profile the limit is not applied, as there is no count to compare.
    if (player && AtDailyLimit(player->vipLevel, player->bossHunterDaily, DailyLimit())) {
        if (popupAlertPlay) {
            if (auto* pc = popupAlertPlay->GetComponent<shell::PopupController>())
                pc->ShowPopup();
            else
                popupAlertPlay->SetActive(true);
        }
        return;
    }
    PlayBossHunter();
}

void BossSceneControl::PlayBossHunter() {
    // Does no limit check of its own; PlayHunterBossAction does that before it calls this.
    if (!curBossUI || !curBossUI->curBoss) return;
    // The model is handed over through the manager before the scene changes, with the chosen star
    // already in its curLevel.
    BossHunterManager::GetInstance()->curBossHunter = curBossUI->curBoss;
    // A fight of a player without VIP counts against the day's limit.
    if (data::PlayerDataModel* player = Profile(); player && player->vipLevel <= 1) ++player->bossHunterDaily;
    battle::GoToScene("BossHunterScene");
    // Saved after the day's count has gone up, so leaving or restarting does not give the fight
    // back.
    data::PlayerManager::GetInstance()->SavePlayerData();
    // Stores the position in listBoss, not the boss id. LoadCastleData compares it with curBoss,
    // so reordering the list changes which boss opens.
    engine::Preferences::Shared().SetInt(kLastBossPlay, curBoss);
    engine::Preferences::Shared().Save();
}

void BossSceneControl::ShowSkillList() {
    if (!popupSkills) return;
    // Without a popup controller the object is simply switched on, so the list opens either way.
    if (auto* pc = popupSkills->GetComponent<shell::PopupController>())
        pc->ShowPopup();
    else
        popupSkills->SetActive(true);
}

void BossSceneControl::BackAtion() { battle::GoToScene("Home_scene_2"); }

}  // namespace quorvel::bossmodes
