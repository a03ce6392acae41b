/*
 * Defines the enums of the static data and registers, for each, a table pairing names with values,
 * so that JSON text such as "Epic" can become GameItemsType::Epic. The enums come first, then the
 * macro that generates a table, then one use of it per enum. Those uses stand outside the
 * namespace because a specialisation of an engine::json template cannot be declared inside
 * quorvel::data. An added enumerator therefore needs two edits: its value in the enum and its pair
 * in the table.
 */
#pragma once
// The enumerations of the static definitions, with the value names the JSON
// files use.
#include "engine/JsonMapping.h"

namespace quorvel::data {

// Values 0 to 2 carry the same names as in EnemyType, but 3 is All here and Boss there, so a cast
// between the two holds for the first three alone.
enum class CharacterType { Knight = 0, Archer = 1, Magic = 2, All = 3, Material = 4 };
// Magic is 1 here but 2 in CharacterType and EnemyType, so a raw number must not be carried from
// one to the other.
enum class DamageType { Physic = 0, Magic = 1 };
// The values double as positions in GameConstant::RarityText, where 3 gives "Legendary";
// reordering them would shift those labels.
enum class GameItemsType { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
// Starts at 1, so a value-initialised ItemType is 0 and matches no enumerator; a switch over it
// has to allow for that.
enum class ItemType { Weapon = 1, Armor = 2, Artifact = 3, Material = 4, Recipe = 5, All = 6 };
enum class ItemPassiveType { Fire = 0, Water = 1, Earth = 2, Air = 3 };
// VerySmall is 0 and is also the default that IapItem gives its icon.
enum class CoinIcon { VerySmall = 0, Small = 1, MediumSmall = 2, MediumLarge = 3, Large = 4, VeryLarge = 5 };
// bigBoss starts with a small letter, and its registered JSON name is spelled the same way.
enum class LevelType { Normal = 0, MiniBoss = 1, bigBoss = 2, LineUp = 3, Free = 4 };
enum class LevelMode { Easy = 0, Normal = 1, Hard = 2 };
enum class EnemyType { Knight = 0, Archer = 1, Magic = 2, Boss = 3 };
// Passive is 1 here and 6 in SkillType, so the two need separate tests even though the names
// match.
enum class SkillKind { Active = 0, Passive = 1 };
// The spellings BulfAll and BulfOne are also the registered JSON names. Renaming the enumerators
// alone is harmless to the data, but changing the strings means changing the JSON with them.
enum class SkillType { Line = 0, CycleAoe = 1, BulfAll = 2, BulfOne = 3, Aura = 4, AOEBuyTime = 5, Passive = 6 };
enum class SkillTarget { Enemy = 0, Hero = 1 };
// When a hero's passive switches on.
enum class PassiveActiveType { Always = 0, AfterXShootTurn = 1, CastleHP = 2 };
// The extra effect a passive adds.
enum class AdditionEffectType {
    // Being 0, this is what a value-initialised field holds, so an effect that was never set reads
    // as no effect.
    None = 0,
    Critical = 1,
    Fallback = 2,
    DamageByPercent = 3,
    AdditionDamage = 4,
    Burn = 5,
    Lighting = 6,
    Poison = 7
};
// The home hub's tabs.
enum class HomeTab { Shop = 0, Craft = 1, Fight = 2, Heroes = 3, Upgrade = 4 };

// The pairs come in through __VA_ARGS__ because braces do not shield commas from the preprocessor:
// {"Knight", X} already counts as two arguments. Each expansion is a full inline specialisation,
// so the header can be included in several sources, and its static table is built on first use.
// Macros ignore namespaces, so this one still works after the closing brace below.
#define QUORVEL_ENUM_NAMES(E, ...)                                            \
    template <>                                                               \
    inline const engine::json::EnumNames<E>& engine::json::EnumNamesOf<E>() { \
        static const engine::json::EnumNames<E> names{__VA_ARGS__};           \
        return names;                                                         \
    }

}  // namespace quorvel::data

// Names are fully qualified because these uses sit at global scope, and no semicolon follows since
// each expands to a complete function. The strings are what the data files contain, while the
// numbers come from the enums above, so the order of pairs does not affect any value.
QUORVEL_ENUM_NAMES(quorvel::data::CharacterType, {"Knight", quorvel::data::CharacterType::Knight},
                   {"Archer", quorvel::data::CharacterType::Archer}, {"Magic", quorvel::data::CharacterType::Magic},
                   {"All", quorvel::data::CharacterType::All}, {"Material", quorvel::data::CharacterType::Material})
QUORVEL_ENUM_NAMES(quorvel::data::DamageType, {"Physic", quorvel::data::DamageType::Physic},
                   {"Magic", quorvel::data::DamageType::Magic})
QUORVEL_ENUM_NAMES(quorvel::data::GameItemsType, {"Common", quorvel::data::GameItemsType::Common},
                   {"Rare", quorvel::data::GameItemsType::Rare}, {"Epic", quorvel::data::GameItemsType::Epic},
                   {"Legendary", quorvel::data::GameItemsType::Legendary})
QUORVEL_ENUM_NAMES(quorvel::data::ItemType, {"Weapon", quorvel::data::ItemType::Weapon},
                   {"Armor", quorvel::data::ItemType::Armor}, {"Artifact", quorvel::data::ItemType::Artifact},
                   {"Material", quorvel::data::ItemType::Material}, {"Recipe", quorvel::data::ItemType::Recipe},
                   {"All", quorvel::data::ItemType::All})
QUORVEL_ENUM_NAMES(quorvel::data::ItemPassiveType, {"Fire", quorvel::data::ItemPassiveType::Fire},
                   {"Water", quorvel::data::ItemPassiveType::Water}, {"Earth", quorvel::data::ItemPassiveType::Earth},
                   {"Air", quorvel::data::ItemPassiveType::Air})
QUORVEL_ENUM_NAMES(quorvel::data::CoinIcon, {"VerySmall", quorvel::data::CoinIcon::VerySmall},
                   {"Small", quorvel::data::CoinIcon::Small}, {"MediumSmall", quorvel::data::CoinIcon::MediumSmall},
                   {"MediumLarge", quorvel::data::CoinIcon::MediumLarge}, {"Large", quorvel::data::CoinIcon::Large},
                   {"VeryLarge", quorvel::data::CoinIcon::VeryLarge})
QUORVEL_ENUM_NAMES(quorvel::data::LevelType, {"Normal", quorvel::data::LevelType::Normal},
                   {"MiniBoss", quorvel::data::LevelType::MiniBoss}, {"bigBoss", quorvel::data::LevelType::bigBoss},
                   {"LineUp", quorvel::data::LevelType::LineUp}, {"Free", quorvel::data::LevelType::Free})
QUORVEL_ENUM_NAMES(quorvel::data::LevelMode, {"Easy", quorvel::data::LevelMode::Easy},
                   {"Normal", quorvel::data::LevelMode::Normal}, {"Hard", quorvel::data::LevelMode::Hard})
QUORVEL_ENUM_NAMES(quorvel::data::EnemyType, {"Knight", quorvel::data::EnemyType::Knight},
                   {"Archer", quorvel::data::EnemyType::Archer}, {"Magic", quorvel::data::EnemyType::Magic},
                   {"Boss", quorvel::data::EnemyType::Boss})
QUORVEL_ENUM_NAMES(quorvel::data::SkillKind, {"Active", quorvel::data::SkillKind::Active},
                   {"Passive", quorvel::data::SkillKind::Passive})
QUORVEL_ENUM_NAMES(quorvel::data::SkillType, {"Line", quorvel::data::SkillType::Line},
                   {"CycleAoe", quorvel::data::SkillType::CycleAoe}, {"BulfAll", quorvel::data::SkillType::BulfAll},
                   {"BulfOne", quorvel::data::SkillType::BulfOne}, {"Aura", quorvel::data::SkillType::Aura},
                   {"AOEBuyTime", quorvel::data::SkillType::AOEBuyTime}, {"Passive", quorvel::data::SkillType::Passive})
QUORVEL_ENUM_NAMES(quorvel::data::SkillTarget, {"Enemy", quorvel::data::SkillTarget::Enemy},
                   {"Hero", quorvel::data::SkillTarget::Hero})
QUORVEL_ENUM_NAMES(quorvel::data::PassiveActiveType, {"Always", quorvel::data::PassiveActiveType::Always},
                   {"AfterXShootTurn", quorvel::data::PassiveActiveType::AfterXShootTurn},
                   {"CastleHP", quorvel::data::PassiveActiveType::CastleHP})
QUORVEL_ENUM_NAMES(quorvel::data::AdditionEffectType, {"None", quorvel::data::AdditionEffectType::None},
                   {"Critical", quorvel::data::AdditionEffectType::Critical},
                   {"Fallback", quorvel::data::AdditionEffectType::Fallback},
                   {"DamageByPercent", quorvel::data::AdditionEffectType::DamageByPercent},
                   {"AdditionDamage", quorvel::data::AdditionEffectType::AdditionDamage},
                   {"Burn", quorvel::data::AdditionEffectType::Burn},
                   {"Lighting", quorvel::data::AdditionEffectType::Lighting},
                   {"Poison", quorvel::data::AdditionEffectType::Poison})
QUORVEL_ENUM_NAMES(quorvel::data::HomeTab, {"Shop", quorvel::data::HomeTab::Shop},
                   {"Craft", quorvel::data::HomeTab::Craft}, {"Fight", quorvel::data::HomeTab::Fight},
                   {"Heroes", quorvel::data::HomeTab::Heroes}, {"Upgrade", quorvel::data::HomeTab::Upgrade})
