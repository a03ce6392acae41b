/*
 * Shows the castle's stats beside the gain and price of its next level, and performs the upgrade.
 * Awake takes the castle model and its stored row from the castle manager, and the other methods
 * work on that pair. An upgrade sets the level in both, redraws through LoadCastleInfo, saves the
 * player, and then lets FinishUpgrade pass the row to the manager and play the effects. The skill
 * bubble runs separately on a timed coroutine.
 */
#include "home/castle/CastleController.h"

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/motion/Tweens.h"
#include "home/map/MapServices.h"
#include "rewards/GameItemManager.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

using data::GameDataManager;
using data::PlayerManager;

namespace {

constexpr engine::Color kGreyed{128, 128, 128, 255};

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

std::string Plain(float value) { return shell::VqHelper::FormatGameMoney(value); }

data::PlayerDataModel* Player() {
    auto* dm = GameDataManager::GetInstance();
    return dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
}

}  // namespace

// The tests run from the highest level down, so the first match wins: level 5 misses 8, passes 4
// and gets castle_3.
std::string CastleController::CastleSprite(int level) {
    if (level >= 8) return "castle/castle_4";
    if (level >= 4) return "castle/castle_3";
    if (level >= 2) return "castle/castle_2";
    return "castle/castle_1";
}

// GetCastleData comes first because the two models are read from the manager right after it.
void CastleController::Awake() {
    auto* store = battle::CastleManager::GetInstance();
    store->GetCastleData();
    curCastleModel = store->curCastleModel;
    curCastleDBModel = store->curCastleDBModel;
    LoadCastleInfo();
}

void CastleController::OnEnable() { LoadLanguage(); }

// Stopping the timer also cancels its hiding step, so the bubble is hidden here directly and isn't
// still open when the screen returns.
void CastleController::OnDisable() {
    StopCoroutine(_hideSkill);
    if (auto* bubble = infoSkillObj.get()) bubble->SetActive(false);
}

void CastleController::LoadLanguage() {
    const shell::Lang* lang = shell::Lang::GetInstance();
    SetText(langCastleHP, lang->getString("castle_hp"));
    SetText(langArmor, lang->getString("armor"));
    SetText(langRegen, lang->getString("regen"));
    SetText(langLvUp, lang->getString("lvUp"));
    SetText(langUpgrade, lang->getString("upgrade"));
}

void CastleController::LoadCastleInfo() {
    if (!curCastleModel || curCastleModel->listLevelUp.empty()) return;
    const int level = curCastleModel->level;
    auto cur = curCastleModel->LevelRow(level);
    SetText(lblCastleName, curCastleModel->name);
    SetText(lblCastleLevel, std::to_string(level));
    SetText(lblHP, Plain(cur->blood));
    SetText(lblArmor, Plain(cur->armor));
    SetText(lblRegain, Plain(cur->regain));
    SetText(lblInfo, cur->description);
    SetText(lblSlots, std::to_string(cur->slot) + "/4");
    if (auto* img = imgCastle.get()) img->sprite = CastleSprite(level);
    const auto& table = curCastleModel->listLevelUp;
    // The table counts from 0 and levels from 1, so indexing by the current level gives the next
    // one: at level 3, entry 3 is the row for level 4. At the last level no such entry exists and
    // the else branch runs.
    if (level >= 1 && level < static_cast<int>(table.size())) {
        const auto& next = *table[static_cast<size_t>(level)];
        SetText(lblUpgradeGem, shell::VqHelper::FormatMoney(next.gemUpgrade));
        SetText(lblUpgradeCoin, shell::VqHelper::FormatGameMoney(next.coinUpgrade));
        if (auto* info = upgradeInfoObj.get()) info->SetActive(true);
        // Rows hold totals, not increments, so the gain is a difference: 500 health now and 650
        // next shows +150.
        SetText(lblUpgradeHP, "+" + Plain(next.blood - cur->blood));
        SetText(lblUpgradeArmor, "+" + Plain(next.armor - cur->armor));
        SetText(lblUpgradeRegain, "+" + Plain(next.regain - cur->regain));
        if (auto* g = gemPriceObj.get()) g->SetActive(next.gemUpgrade > 0);
        if (auto* g = coinPriceObj.get()) g->SetActive(next.coinUpgrade > 0);
        // The first upgrade is free whatever the level-2 row asks: it says so.
        if (level == 1) {
            // Has to follow the general price lines above, since it replaces what they set.
            if (auto* g = gemPriceObj.get()) g->SetActive(false);
            if (auto* g = coinPriceObj.get()) g->SetActive(true);
            SetText(lblUpgradeCoin, shell::Lang::GetInstance()->getString("free"));
        }
    } else {
        SetText(lblUpgradeGem, "Max level");
        SetText(lblUpgradeCoin, "Max level");
        if (auto* info = upgradeInfoObj.get()) info->SetActive(false);
    }
    CheckSkillCastle();
}

// Shield unlocks at level 4 and lava at level 8, as the locked captions say. Without a model the
// level counts as 1, so both stay grey.
void CastleController::CheckSkillCastle() {
    const int level = curCastleModel ? curCastleModel->level : 1;
    const bool shield = level > 3, lava = level > 7;
    if (auto* img = imgSkillShield.get()) img->color = shield ? engine::Color::White() : kGreyed;
    SetText(lbbShield, shield ? "Shield" : "Castle lv 4");
    if (auto* img = imgSkillLarva.get()) img->color = lava ? engine::Color::White() : kGreyed;
    SetText(lblLarvaTrap, lava ? "Lava Trap" : "Castle lv 8");
}

void CastleController::ShowSkill(engine::GameObject* pos, const char* textKey) {
    engine::GameObject* bubble = infoSkillObj.get();
    if (bubble) {
        bubble->SetActive(true);
        if (pos) engine::Tweens::LocalMove(bubble, pos->transform().localPosition, 0.1f);
    }
    SetText(lblSkillDetail, shell::Lang::GetInstance()->getString(textKey));
    // Restarts the wait on each tap. Without the stop, tapping the second skill 3 seconds after
    // the first would let the old timer close the bubble 1 second later.
    StopCoroutine(_hideSkill);
    _hideSkill = StartCoroutine(HideSkill());
}

void CastleController::ShowSkillShieldData() { ShowSkill(skillPos1.get(), "castle_skill_shield"); }
void CastleController::ShowSkillLarvarTrapData() { ShowSkill(skillPos2.get(), "castle_skill_lava"); }

engine::Routine CastleController::HideSkill() {
    co_await engine::WaitSeconds(4.0f);
    // The bubble is looked up after the wait, not before, because it may be gone by then.
    if (auto* bubble = infoSkillObj.get()) bubble->SetActive(false);
}

// Grants an ally only while the player has no ally rows, so a player who already owns one gets
// nothing extra.
void CastleController::GrantFirstAlly() {
    auto* dm = GameDataManager::GetInstance();
    if (!dm->playerData || !dm->playerData->listAllyHeroesDB.empty()) return;
    rewards::GameItemManager::GetInstance()->NewAlly(1);
}

// Expects the new level to be in the stored row already, because that row is what the manager
// receives. The player panel is refreshed here too, after any spending.
void CastleController::FinishUpgrade() {
    if (auto* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
    if (curCastleDBModel) battle::CastleManager::GetInstance()->UpdateCastle(*curCastleDBModel);
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::LevelUpItem);
    if (curCastleModel) engine::Log::Info("Castle upgraded to level " + std::to_string(curCastleModel->level));
    PlayUpgradeEffect();
}

void CastleController::PlayUpgradeEffect() {
    if (engine::ui::Image* castle = imgCastle.get()) {
        engine::GameObject* g = castle->gameObject();
        engine::Tweens::Kill(g, true);
        // Back to full size before the punch, so that quick repeated upgrades don't start from a
        // half-finished scale.
        g->transform().localScale = {1, 1, 1};
        engine::Tweens::PunchScale(g, {0.18f, 0.18f, 0}, 0.5f, 6, 0.6f);
    }
    if (engine::ui::Image* glow = upgradeGlow.get()) {
        engine::Tweens::Kill(glow, false);
        glow->gameObject()->SetActive(true);
        // The previous fade ended at alpha 0, so without this reset the glow would show only once.
        glow->color.a = 255;
        // The callback runs 0.8 seconds later, when the image may no longer exist, so it holds a
        // Ref and tests it instead of keeping the raw pointer.
        engine::Ref<engine::ui::Image> ref = upgradeGlow;
        engine::Tweens::Fade(glow, 0.0f, 0.8f)->OnComplete([ref] {
            if (engine::ui::Image* g = ref.get()) g->gameObject()->SetActive(false);
        });
    }
}

void CastleController::UpgradeCastle() {
    if (!curCastleModel || !curCastleDBModel) return;
    const auto& table = curCastleModel->listLevelUp;
    const int level = curCastleModel->level;
    // Also guards the index below: with 10 rows, level 10 stops here and level 9 reads entry 9,
    // the last.
    if (level >= static_cast<int>(table.size())) return;
    const auto& next = *table[static_cast<size_t>(level)];
    if (level == 1) {
        // The first upgrade returns before any balance is looked at, so it works with no coins or
        // gems. It is also the only path here that may grant an ally.
        curCastleModel->level = curCastleDBModel->level = 2;
        curCastleModel->slot = next.slot;
        LoadCastleInfo();
        PlayerManager::GetInstance()->SavePlayerData();
        GrantFirstAlly();
        FinishUpgrade();
        PlayerManager::GetInstance()->SaveCurrentUpgradeQuest(3, 1);
        return;
    }
    data::PlayerDataModel* player = Player();
    if (!player) return;
    // Both balances are tested before either is spent, so a refusal costs nothing. A player short
    // of both sees only the gem alert.
    if (player->diamond < next.gemUpgrade) {
        MapServices::AlertNoGem();
        return;
    }
    if (player->money < next.coinUpgrade) {
        MapServices::AlertNoCoins();
        return;
    }
    data::PlayerManager::GetInstance()->SpendMoney(*player, next.coinUpgrade, data::CurrencyDestination::Castle);
    data::PlayerManager::GetInstance()->SpendDiamond(*player, next.gemUpgrade, data::CurrencyDestination::Castle);
    // Model and stored row move together: the screen draws from the first and FinishUpgrade stores
    // the second. The redraw comes after, because it reads the new level.
    curCastleModel->level = curCastleDBModel->level = level + 1;
    curCastleModel->slot = next.slot;
    LoadCastleInfo();
    PlayerManager::GetInstance()->SavePlayerData();
    FinishUpgrade();
    PlayerManager::GetInstance()->SaveCurrentUpgradeQuest(3, 1);
    CheckSkillCastle();
}

// Takes the castle from level 1 to 2 without a price. At any other level it does nothing, so a
// repeated call cannot raise the castle again.
void CastleController::UpgradeCastleTutorial() {
    if (!curCastleModel || !curCastleDBModel || curCastleModel->level != 1) return;
    const auto& table = curCastleModel->listLevelUp;
    // Level 2 is entry 1, so at least two rows are needed.
    if (table.size() < 2) return;
    curCastleModel->level = curCastleDBModel->level = 2;
    curCastleModel->slot = table[1]->slot;
    LoadCastleInfo();
    PlayerManager::GetInstance()->SavePlayerData();
    FinishUpgrade();
    PlayerManager::GetInstance()->SaveCurrentUpgradeQuest(3, 1);
}

}  // namespace quorvel::home
