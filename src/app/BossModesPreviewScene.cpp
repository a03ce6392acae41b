/*
 * Registers named scenes that each open one boss-mode screen on a preview save. Loading such a
 * scene creates a holder object whose coroutine loads the game, writes the demo progress and then
 * runs the action stored for that scene. The actions drive the boss managers, which are shared
 * singletons, so the current boss or the match numbers have to be in place before a popup or a
 * fight scene is opened. Nothing is opened when the load fails.
 */
#include "app/BossModesPreviewScene.h"

#include <functional>
#include <string>

#include "app/PreviewSave.h"
#include "battle/BattleNames.h"
#include "battle/CastleManager.h"
#include "bossmodes/fight/PopupLoseBossController.h"
#include "bossmodes/fight/PopupWinBossHunterUI.h"
#include "bossmodes/lobby/BossSceneControl.h"
#include "bossmodes/pvp/BossPVPEventEndUI.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/records/BossHunterManager.h"
#include "bossmodes/scenes/BossHunterScene.h"
#include "bossmodes/scenes/BossPvpTemplates.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/PopupController.h"

namespace quorvel::app {

namespace {

using namespace engine;
using data::GameDataManager;
namespace bm = quorvel::bossmodes;

// Progress that opens every hunter: zone 5, a line-up of four allies, and a
// record on the mother thorn (star 3 unlocked, two wins and a loss at star 2).
void DemoSave() {
    // Runs only after a successful load, because the player record is dereferenced at once.
    auto* dm = GameDataManager::GetInstance();
    auto& player = *dm->playerData->_playerdata;
    player.zoneID = 5;
    player.stageID = 1;
    player.diamond = 340;
    player.money = 12500;
    if (auto hero = dm->GetMainHero()) {
        hero->level = 18;
        hero->evolutionLevel = 2;
    }
    auto* castle = battle::CastleManager::GetInstance();
    castle->GetCastleData();
    const int allies[4] = {5, 2, 8, 4};
    // Slots count from 1 and the array from 0, so slot 1 takes ally 5 and slot 4 takes ally 4. An
    // ID without a definition is skipped and its slot stays as it was.
    for (int slot = 1; slot <= 4; ++slot) {
        auto def = dm->GetAlliesHeroWithID(allies[slot - 1]);
        if (!def) continue;
        auto ally = std::make_shared<data::CharacterModel>();
        // The definition is copied into a new model, so level 16 applies to this line-up and the
        // shared definition keeps its own level.
        ally->CopyDataFromOtherChar(*def);
        ally->level = 16;
        ally->evolutionLevel = 2;
        castle->listSupportHero[slot] = ally;
    }
    auto* hunters = bm::BossHunterManager::GetInstance();
    if (auto row = hunters->GetBossDetailWithID(21)) {
        row->star = 3;
        hunters->UpgradeBossDetailModel(*row);
    }
    auto record = hunters->GetBossHunterDBModel(21, 2);
    record->win = 2;
    record->lose = 1;
    // The play count has to agree with the results above: two wins and one loss make 3.
    record->numbPlay = 3;
    hunters->UpgradeBossDBModel(*record);
    // Saving comes last so that the hero, line-up and record changes above are all made by then.
    data::PlayerManager::GetInstance()->SavePlayerData();
}

GameObject* Canvas(const char* name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::RectTransform>()->Stretch();
    return root;
}

// Loads the game as a start would, on a save of its own with the demo
// progress, then runs `then` (which may load another scene: the driver lives on).
class BossPreview : public Component {
public:
    // Read once the load has finished and the demo progress is in place. It may be empty, in which
    // case the game is loaded and no screen is opened.
    std::function<void(BossPreview&)> then;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        // The throwaway save, removed again when the program ends.
        bool loaded = false;
        co_await LoadGameOnPreviewSave(PreviewSaveFolder(), false, loaded);
        if (!loaded) co_return;
        DemoSave();
        if (then) then(*this);
    }
};

void Preview(const std::string& name, std::function<void(BossPreview&)> then) {
    SceneManager::Register(name, [then = std::move(then)](Scene&) {
        GameObject* holder = GameObject::Create("BossPreview");
        // The action usually loads another scene. Without this the holder would go with the old
        // scene and take its delayed calls with it.
        DontDestroyOnLoad(holder);
        holder->AddComponent<BossPreview>()->then = then;
    });
}

// The fight against the boss at `index` of the list, at `star`.
void Fight(int index, int star) {
    auto* hunters = bm::BossHunterManager::GetInstance();
    // A list shorter than expected leaves the scene without a fight instead of reading past its
    // end.
    if (index >= static_cast<int>(hunters->Bosses().size())) return;
    hunters->curBossHunter = hunters->Bosses()[static_cast<size_t>(index)];
    hunters->curBossHunter->curLevel = star;
    SceneManager::LoadScene(bm::kBossHunterSceneName);
}

// A popup template shown on a canvas of its own, for a look at it.
GameObject* ShowTemplate(const char* name) {
    // Returns null when the template can't be instantiated, so callers test the result before
    // asking for a component.
    GameObject* canvas = Canvas("Preview Canvas");
    GameObject* popup = Templates::Instantiate(name, canvas);
    if (popup) popup->SetActive(true);
    return popup;
}

}  // namespace

void RegisterBossModesPreviewScenes() {
    Preview("BossLobby", [](BossPreview&) { SceneManager::LoadScene("BossScene"); });
    Preview("BossSkills", [](BossPreview& p) {
        SceneManager::LoadScene("BossScene");
        // The second's delay gives the lobby time to come up. The instance is looked up when the
        // call fires, not now, and a lobby that isn't there is skipped.
        p.Invoke(
            [] {
                if (auto* lobby = bm::BossSceneControl::GetInstance()) lobby->ShowSkillList();
            },
            1.0f);
    });
    Preview("BossDailyLimit", [](BossPreview& p) {
        auto& player = *GameDataManager::GetInstance()->playerData->_playerdata;
        // Set before the lobby is loaded so that it starts with these values. They come after the
        // save in DemoSave, so that save doesn't hold them.
        player.vipLevel = 1;
        player.bossHunterDaily = 3;
        SceneManager::LoadScene("BossScene");
        p.Invoke(
            [] {
                if (auto* lobby = bm::BossSceneControl::GetInstance()) lobby->PlayHunterBossAction();
            },
            1.0f);
    });
    const char* fights[4] = {"BossFight", "BossFightGolem", "BossFightTombKeeper", "BossFightOrc"};
    // The loop index is captured by value, so each scene keeps its own position in the boss list,
    // 0 to 3, all at star 2.
    for (int i = 0; i < 4; ++i) Preview(fights[i], [i](BossPreview&) { Fight(i, 2); });
    Preview("BossVictory", [](BossPreview&) {
        auto* hunters = bm::BossHunterManager::GetInstance();
        hunters->curBossHunter = hunters->Bosses().front();
        hunters->curBossHunter->curLevel = 3;
        GameObject* popup = ShowTemplate(bm::kPopupWinBossHunter);
        if (auto* win = popup ? popup->GetComponent<bm::PopupWinBossHunterUI>() : nullptr) win->ShowPopupWin();
    });
    Preview("BossDefeat", [](BossPreview&) {
        auto* hunters = bm::BossHunterManager::GetInstance();
        hunters->curBossHunter = hunters->Bosses().front();
        GameObject* popup = ShowTemplate(bm::kPopupLoseBoss);
        if (auto* lose = popup ? popup->GetComponent<bm::PopupLoseBossController>() : nullptr) lose->ShowPopupLose();
    });
    Preview("BossPvpDraft", [](BossPreview&) {
        // The search, then the draft against the computer (nobody else is there).
        GameObject* canvas = Canvas("Preview Canvas");
        // The view factory below keeps a plain pointer to this canvas, so the canvas has to
        // survive scene loads.
        DontDestroyOnLoad(canvas);
        auto* pvp = bm::BossPVPManager::GetInstance();
        pvp->room->settings().port = 0;
        pvp->makeView = [canvas] { return Templates::Instantiate(bm::kPopupBossPVPSelect, canvas); };
        pvp->FindOpoonent();
    });
    Preview("BossPvpResult", [](BossPreview&) {
        auto* pvp = bm::BossPVPManager::GetInstance();
        pvp->room->settings().port = 0;
        // The match is started first and its state overwritten afterwards; the other way round,
        // starting it could replace these numbers. The player ends ahead, 184250 to 171940.
        pvp->StartAIMatch();
        pvp->isInBossPvp = true;
        pvp->isMatchStarted = true;
        pvp->myDamage = 184250;
        pvp->opponentController->damage = 171940;
        pvp->opponentController->fightTime = 95.40;
        pvp->opponentController->isEnd = true;
        pvp->opponentController->aiController.SetActive(false);
        GameObject* popup = ShowTemplate(bm::kPopupBossPvpResult);
        if (auto* result = popup ? popup->GetComponent<bm::BossPVPEventEndUI>() : nullptr) result->ShowBossEventEnd();
    });
}

}  // namespace quorvel::app
