/*
 * Fills the statistics page from the language table, the player store and the game session.
 * Refresh runs each time the page is enabled and writes the captions first, then the numbers, so
 * the captions are translated even when no player is loaded. Each source is read afresh and
 * nothing is cached here.
 */
#include "home/settings/UserStatisticUI.h"

#include <algorithm>
#include <cctype>

#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "home/lineup/CombatPower.h"
#include "shell/Lang.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}
std::string Upper(std::string s) {
    // Goes through unsigned char because toupper is undefined for negative values. It works byte
    // by byte, so it cannot raise letters that take several bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

void UserStatisticUI::Refresh() {
    shell::Lang* lang = shell::Lang::GetInstance();
    SetText(langProfile, Upper(lang->getString("profile")));
    SetText(langStatics, Upper(lang->getString("statistics")));
    SetText(langWarning, lang->getString("account_warning"));
    SetText(langLevelPass, lang->getString("level_pass"));
    SetText(langStarCollect, lang->getString("star_collect"));
    SetText(langEnemyKill, lang->getString("enemy_kill"));
    SetText(langBossKill, lang->getString("boss_kill"));
    SetText(langCombatPower, lang->getString("combat_power"));
    SetText(langHeroesCollect, lang->getString("hero_collect"));

    auto* store = data::PlayerManager::GetInstance();
    const data::PlayerDataModel* player = store ? store->_playerdata.get() : nullptr;
    // From here on a player is needed; the number labels stay untouched without one.
    if (!player) return;
    // The raw stage, not the level of the profile card: stage 12 reads "12/ 100" here while the
    // card shows 13.
    SetText(lblLevelPass, std::to_string(player->GetUserStage()) + "/ 100");
    SetText(lblStar, std::to_string(data::GameStageManager::GetInstance()->GetTotalStar()));
    // Team power sits in this branch too, so without a stats record it stays as it was, together
    // with both kill counts.
    if (auto stats = store->GetGameStatsDBModel()) {
        SetText(lblEnemyKill, shell::VqHelper::FormatGameMoney(stats->enemyKill));
        SetText(lblBossKill, shell::VqHelper::FormatGameMoney(stats->bossKill));
        // The total the castle tab shows, also before the tab was ever opened.
        SetText(lblCP, shell::VqHelper::FormatGameMoney(static_cast<double>(CombatPower::Team())));
    }
    // Starts at zero so that a session without game data shows 0. Main and support characters are
    // added up: 3 and 5 give 8.
    int heroes = 0;
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>(); dm && dm->playerData)
        heroes = static_cast<int>(dm->playerData->listMainCharacter.listCharacters.size() +
                                  dm->playerData->listSupportCharacter.listCharacters.size());
    SetText(lblHeroCollect, std::to_string(heroes));
}

}  // namespace quorvel::home
