#pragma once
// Names the battle's pieces meet by: object tags, pool names and the templates
// that the heroes and enemies register for the battle scene to build.
#include <string>

namespace quorvel::battle {

namespace tags {
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kCastle = "Castle";
inline constexpr const char* kBorder = "Boder";
inline constexpr const char* kSkill = "Skill";
inline constexpr const char* kBossSkillBullet = "BossSkillBullet";
inline constexpr const char* kEnemyBuff = "EnemyBuff";
}  // namespace tags

namespace pools {
inline constexpr const char* kBullet = "Bullet";
inline constexpr const char* kVfx = "VFXPool";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kIngameItems = "IngameItems";
}  // namespace pools

namespace templates {
// Built by the heroes: the main-hero slot (IMainHeroSlot), one ally slot
// (IAllySlot), one skill button (ISkillButton), the buff bar (IBuffBar) and
// the main hero's range trigger.
inline constexpr const char* kMainHeroSlot = "MainHeroSlot";
inline constexpr const char* kAllySlot = "AllySlot";
inline constexpr const char* kSkillButton = "SkillButton";
inline constexpr const char* kBuffBar = "BuffBar";
inline constexpr const char* kEnemyRange = "EnemyRangeTrigger";
// Built by the enemies: the dropped coin (IEnemyCoin) and one template per
// enemy kind (IEnemy), named after the kind's id.
inline constexpr const char* kEnemyCoin = "EnemyCoin";
// Built by the battle: the floating damage text, the end popups and the pause popup.
inline constexpr const char* kTextDamage = "TextDamage";
inline constexpr const char* kPopupWin = "PopupWin";
inline constexpr const char* kPopupLose = "PopupLose";
inline constexpr const char* kPopupPause = "PopupPause";
inline constexpr const char* kPopupUnlockSupport = "PopupUnlockSupport";
inline constexpr const char* kPopupSelectBuff = "PopupSelectBuff";
// The home hub's upgrade popup, when the build has it.
inline constexpr const char* kPopupUpgrade = "PopupUpgrade";
inline std::string EnemyTemplate(int enemyId) { return "Enemy" + std::to_string(enemyId); }
}  // namespace templates

}  // namespace quorvel::battle
