#pragma once
// The lobby of the boss-hunter mode ("BossScene"): one hunter boss at a time
// with its taunts, its stats at the chosen star and the player's line-up in
// front of it. The player moves between bosses and stars 1 to 9 and starts the
// fight, which loads "BossHunterScene" with that boss and star. Players
// without VIP have a daily number of fights; at the limit a popup offers VIP,
// a reset for gems or a fight for an ad.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "bossmodes/records/BossHunterModel.h"
#include "data/CharacterModel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace quorvel::shell {
class SkeletonFigureUI;
}  // namespace quorvel::shell

namespace quorvel::bossmodes {

class BossInfoUI;
class BossUI;

class BossSceneControl : public engine::Component {
public:
    static constexpr const char* kLastBossPlay = "LastBossPlay";

    engine::ui::Button* btnNext = nullptr;
    engine::ui::Button* btnPrev = nullptr;
    engine::ui::Button* btnNextStar = nullptr;
    engine::ui::Button* btnPrevStar = nullptr;
    std::vector<BossUI*> listBoss;
    engine::GameObject* showBossParticle = nullptr;
    std::vector<engine::ui::Toggle*> listBossIcon;
    // The main hero and the four allies (castle slots 1 to 4).
    shell::SkeletonFigureUI* mainHero = nullptr;
    std::array<shell::SkeletonFigureUI*, 4> allyFigures{};
    engine::ui::Text* lblDaiLyPlay = nullptr;
    engine::GameObject* popupAlertPlay = nullptr;
    // The list of every boss skill (the top bar's "?").
    engine::GameObject* popupSkills = nullptr;
    void ShowSkillList();
    BossInfoUI* bossInfoUI = nullptr;
    engine::GameObject* starObj = nullptr;
    std::map<int, std::shared_ptr<data::CharacterModel>> listSupportHero;
    int curBoss = 0;
    int oldBoss = 0;
    bool isShowBoss = false;
    ListBossModel _listBossModel;
    BossUI* curBossUI = nullptr;

    static BossSceneControl* GetInstance() { return instance_; }

    void NextAction();
    void PrevAction();
    void OnChangeBoss(int bossSelect);
    void NextStarBoss();
    void PreviewStarBoss();
    void PlayHunterBossAction();
    void PlayBossHunter();
    void BackAtion();
    void ReloadCastleData();
    std::shared_ptr<BossHunterModel> GetBossHunterWithID(int id) const;

    // The daily label: "Unlimited" with VIP, else the fights today over the limit.
    static std::string DailyText(int vipLevel, int played, int limit);
    // Whether the daily limit holds a fight back.
    static bool AtDailyLimit(int vipLevel, int played, int limit);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadCastleData();
    engine::Routine Showboss();
    void ShowMainHero();
    void LoadBossPirze();
    void LoadLanguage();
    void ClampBoss(int value);
    void LockIcons(bool locked);

    static inline BossSceneControl* instance_ = nullptr;
};

}  // namespace quorvel::bossmodes
