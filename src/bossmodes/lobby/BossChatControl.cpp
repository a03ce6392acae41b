/*
 * Plays an endless exchange of taunts between the boss and the heroes in two speech bubbles.
 * ShowChatWithBoss stores the boss, looks up its unlocked star and its record, closes both bubbles
 * and restarts ChatRoutine. On each round the routine turns star, availability and losses into a
 * mood for each side, draws a random line of that mood and opens the bubbles one after the other.
 * The mood and line functions keep no state, so the rules can be used without a running chat.
 */
#include "bossmodes/lobby/BossChatControl.h"

#include "bossmodes/records/BossHunterManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Text.h"

namespace quorvel::bossmodes {

// The mood in the name is that of the speaker: these lines are for a boss who feels superior, and
// kHeroChatStrong is for heroes who do. The two sides therefore usually draw from opposite lists.
const std::array<std::string, 5> BossChatControl::kBossChatStrong = {
    "You are to weak   <sprite=2> Training more and come back here",
    "I not fight with weak man   <sprite=8>",
    "Really, you want to fight with me ? it's a best joke i hear today   <sprite=0> <sprite=0> <sprite=0>",
    "you need training more, this place only for a Man   <sprite=4>",
    "Bring a good weapon and come back here, weak man   <sprite=2>",
};
const std::array<std::string, 5> BossChatControl::kBossChatNormal = {
    "Let's fight like a man, are you scared now   <sprite=4>?",
    "I will destroy you and your empire   <sprite=1>",
    "Who will the last one, Let's find the answer   <sprite=3>",
    "Glory only for the last man, the coward   <sprite=2>?",
    "See my power, my army, you will not survive for 1 minutes  <sprite=5>",
};
const std::array<std::string, 3> BossChatControl::kBossChatWeak = {
    "You too strong  <sprite=7>, come back tomorrow and we fight again   <sprite=5>",
    "Not bad, you had defeat me but can you win next Star <sprite=5>",
    "Go way, i don't have emotions to fight today  <sprite=6>",
};
const std::array<std::string, 2> BossChatControl::kHeroChatStrong = {
    "We are ready to defeat and destroy any army   <sprite=4>",
    "Fight for glory  <sprite=3>",
};
const std::array<std::string, 3> BossChatControl::kHeroChatNormal = {
    "We are ready to defeat and destroy any army   <sprite=4>",
    "Who will the last one, Let's find the answer   <sprite=3>",
    "Fight for glory  <sprite=2>?",
};
const std::array<std::string, 3> BossChatControl::kHeroChatWeak = {
    "Nu, pogodi!    <sprite=5>",
    "<sprite=3> <sprite=3> <sprite=3> <sprite=3> <sprite=3>",
    "<sprite=1> <sprite=1> <sprite=1> <sprite=1> <sprite=1>",
};

// Gives nine paths, emoji_0 to emoji_8. A line that names a higher sprite number needs this range
// extended too.
std::vector<std::string> BossChatControl::Emoji() {
    std::vector<std::string> out;
    for (int i = 0; i <= 8; ++i) out.push_back("Sprites/emoji/emoji_" + std::to_string(i));
    return out;
}

namespace {

// N is taken from the array's type, so the draw follows the number of lines by itself when a list
// grows or shrinks.
template <size_t N>
std::string Pick(const std::array<std::string, N>& lines) {
    return lines[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(N)))];
}

}  // namespace

BossChatControl::Mood BossChatControl::BossMood(bool available, int unlockedStar, int chosenStar) {
    // With star 3 unlocked, choosing star 4 makes the boss Strong, star 3 Normal and star 2 Weak.
    // A boss that is not available is Strong whatever the stars say.
    if (!available || unlockedStar < chosenStar) return Mood::Strong;
    return unlockedStar == chosenStar ? Mood::Normal : Mood::Weak;
}

BossChatControl::Mood BossChatControl::HeroMood(bool available, int unlockedStar, int chosenStar, int losses) {
    // The mirror of BossMood, except that losses outweigh the stars: with star 3 unlocked, star 2
    // chosen and two losses there, the heroes are Weak although the boss is Weak as well.
    if (!available || unlockedStar < chosenStar || losses >= 2) return Mood::Weak;
    return unlockedStar == chosenStar ? Mood::Normal : Mood::Strong;
}

std::string BossChatControl::BossLine(Mood mood) {
    switch (mood) {
        case Mood::Strong: return Pick(kBossChatStrong);
        case Mood::Normal: return Pick(kBossChatNormal);
        case Mood::Weak: return Pick(kBossChatWeak);
    }
    // Reached only by a value outside the enum, since each mood returns above.
    return "";
}

std::string BossChatControl::HeroLine(Mood mood) {
    switch (mood) {
        case Mood::Strong: return Pick(kHeroChatStrong);
        case Mood::Normal: return Pick(kHeroChatNormal);
        case Mood::Weak: return Pick(kHeroChatWeak);
    }
    return "";
}

void BossChatControl::Bubble(engine::GameObject* bubble, bool open) {
    if (!bubble) return;
    // A tween still running on this bubble is ended first; otherwise a closing and an opening one
    // would both write its height.
    engine::Tweens::Kill(bubble);
    if (open) {
        bubble->SetActive(true);
        // Starts flat, so the bubble unfolds upright in 0.2 seconds even if it was last left at
        // full height.
        bubble->transform().localScale = {1, 0, 1};
        engine::Tweens::ScaleY(bubble, 1, 0.2f)->SetTarget(bubble);
    } else if (bubble->activeSelf()) {
        // Closing only shrinks the height to zero and leaves the object active. A bubble that has
        // not been opened yet and is inactive needs no tween.
        engine::Tweens::ScaleY(bubble, 0, 0.1f)->SetTarget(bubble);
    }
}

void BossChatControl::ShowChatWithBoss(std::shared_ptr<BossHunterModel> boss) {
    _curBossHunter = std::move(boss);
    if (!_curBossHunter) return;
    auto* hunters = BossHunterManager::GetInstance();
    _bossDetailModel = hunters->GetBossDetailWithID(_curBossHunter->bossID);
    // The losses belong to the star chosen at this moment, so another star's record is fetched
    // only by another call.
    _bossDBModel = hunters->GetBossHunterDBModel(_curBossHunter->bossID, _curBossHunter->curLevel);
    // The old loop has to stop before a new one starts, or two loops would write the same bubbles
    // at different times.
    StopCoroutine(showChatEnumator);
    Bubble(bossChatObj, false);
    Bubble(heroChatObj, false);
    // The records above are refreshed even while the chat is hidden; only the loop waits for a
    // call made when the object is active.
    if (gameObject()->activeInHierarchy()) showChatEnumator = StartCoroutine(ChatRoutine());
}

engine::Routine BossChatControl::ChatRoutine() {
    // Counted from the boss's line, the heroes answer at 3 s, the boss's bubble closes at 13 s and
    // theirs at 14 s. After two more waits of 5 s the next round begins at 24 s.
    co_await engine::WaitSeconds(5);
    while (_curBossHunter) {
        // A boss without a detail row counts as having only its first star unlocked.
        const int unlocked = _bossDetailModel ? _bossDetailModel->star : 1;
        const int chosen = _curBossHunter->curLevel;
        if (lblBossChat) lblBossChat->text = BossLine(BossMood(_curBossHunter->unlock, unlocked, chosen));
        Bubble(bossChatObj, true);
        co_await engine::WaitSeconds(3);
        const int losses = _bossDBModel ? _bossDBModel->lose : 0;
        if (lblHeroChat) lblHeroChat->text = HeroLine(HeroMood(_curBossHunter->unlock, unlocked, chosen, losses));
        Bubble(heroChatObj, true);
        co_await engine::WaitSeconds(10);
        Bubble(bossChatObj, false);
        co_await engine::WaitSeconds(1);
        Bubble(heroChatObj, false);
        co_await engine::WaitSeconds(5);
        co_await engine::WaitSeconds(5);
    }
}

}  // namespace quorvel::bossmodes
