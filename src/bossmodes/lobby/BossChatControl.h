#pragma once
// The taunts of the lobby: the boss's bubble and the heroes' answer, chosen by
// the chosen star against the boss's unlocked star (and the losses there).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bossmodes/records/BossHunterModel.h"
#include "data/BossHunterDBModel.h"
#include "data/BossHunterDetailModel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::bossmodes {

class BossChatControl : public engine::Component {
public:
    static const std::array<std::string, 5> kBossChatStrong;
    static const std::array<std::string, 5> kBossChatNormal;
    static const std::array<std::string, 3> kBossChatWeak;
    static const std::array<std::string, 2> kHeroChatStrong;
    static const std::array<std::string, 3> kHeroChatNormal;
    static const std::array<std::string, 3> kHeroChatWeak;
    // The inline pictures the lines name (<sprite=0> to <sprite=8>).
    static std::vector<std::string> Emoji();

    enum class Mood { Strong, Normal, Weak };

    engine::GameObject* bossChatObj = nullptr;
    engine::GameObject* heroChatObj = nullptr;
    engine::ui::Text* lblBossChat = nullptr;
    engine::ui::Text* lblHeroChat = nullptr;
    std::shared_ptr<BossHunterModel> _curBossHunter;
    std::shared_ptr<data::BossHunterDetailModel> _bossDetailModel;
    std::shared_ptr<data::BossHunterDBModel> _bossDBModel;

    void ShowChatWithBoss(std::shared_ptr<BossHunterModel> boss);

    // Which lines each bubble draws from: the boss's by the chosen star against
    // the unlocked one (a boss not available counts as above it), the heroes'
    // the same but weak after two losses at that star.
    static Mood BossMood(bool available, int unlockedStar, int chosenStar);
    static Mood HeroMood(bool available, int unlockedStar, int chosenStar, int losses);
    static std::string BossLine(Mood mood);
    static std::string HeroLine(Mood mood);

private:
    engine::Routine ChatRoutine();
    void Bubble(engine::GameObject* bubble, bool open);
    engine::RoutineHandle showChatEnumator;
};

}  // namespace quorvel::bossmodes
