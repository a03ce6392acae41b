#pragma once
// The lobby's information panel: the shown boss's stats at the chosen star,
// its record there, the refunds of a win, and whether it can be played (the
// boss available, the campaign far enough, the star unlocked).
#include <memory>
#include <vector>

#include "bossmodes/records/BossHunterModel.h"
#include "data/BossHunterDBModel.h"
#include "data/BossHunterDetailModel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace quorvel::bossmodes {

class BossInfoUI : public engine::Component {
public:
    engine::ui::Text* lblName = nullptr;
    engine::ui::Text* lblHp = nullptr;
    engine::ui::Text* lblDMG = nullptr;
    engine::ui::Text* lblArmor = nullptr;
    std::vector<engine::GameObject*> listSkill;
    engine::ui::Text* lblWinLose = nullptr;
    std::shared_ptr<BossHunterModel> curBoss;
    engine::ui::Text* lblCoinsBonus = nullptr;
    engine::ui::Text* lblGemBonus = nullptr;
    engine::ui::Button* btnPlay = nullptr;
    engine::GameObject* requestLevel = nullptr;
    engine::ui::Text* lblRequestLevel = nullptr;
    std::shared_ptr<data::BossHunterDetailModel> _bossDetailModel;
    std::shared_ptr<data::BossHunterDBModel> _bossDBModel;

    void SetBossHunterData(std::shared_ptr<BossHunterModel> boss);
    void ReloadData();

    // The stars a boss can be fought at: 1 to 9, and no more than it has.
    static int ClampStar(int star, const BossHunterModel& boss);
    // Whether the play button lets a fight start, and the lock text when not.
    static bool CanPlay(const BossHunterModel& boss, int progress, int unlockedStar, std::string& reason);

private:
    void Fill();
};

}  // namespace quorvel::bossmodes
