#pragma once
// The enumerations of the static definitions, with the value names the JSON
// files use.
#include "data/JsonMapping.h"

enum class CharacterType { Knight = 0, Archer = 1, Magic = 2, All = 3, Material = 4 };
enum class DamageType { Physic = 0, Magic = 1 };
enum class GameItemsType { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
enum class ItemType { Weapon = 1, Armor = 2, Artifact = 3, Material = 4, Recipe = 5, All = 6 };
enum class ItemPassiveType { Fire = 0, Water = 1, Earth = 2, Air = 3 };
enum class CoinIcon { VerySmall = 0, Small = 1, MediumSmall = 2, MediumLarge = 3, Large = 4, VeryLarge = 5 };
enum class LevelType { Normal = 0, MiniBoss = 1, bigBoss = 2, LineUp = 3, Free = 4 };
enum class LevelMode { Easy = 0, Normal = 1, Hard = 2 };
enum class EnemyType { Knight = 0, Archer = 1, Magic = 2, Boss = 3 };
enum class SkillKind { Active = 0, Passive = 1 };
enum class SkillType { Line = 0, CycleAoe = 1, BulfAll = 2, BulfOne = 3, Aura = 4, AOEBuyTime = 5, Passive = 6 };
enum class SkillTarget { Enemy = 0, Hero = 1 };
// When a hero's passive switches on.
enum class PassiveActiveType { Always = 0, AfterXShootTurn = 1, CastleHP = 2 };
// The extra effect a passive adds.
enum class AdditionEffectType {
    None = 0, Critical = 1, Fallback = 2, DamageByPercent = 3, AdditionDamage = 4, Burn = 5, Lighting = 6, Poison = 7
};
// The home hub's tabs.
enum class HomeTab { Shop = 0, Craft = 1, Fight = 2, Heroes = 3, Upgrade = 4 };

#define QUORVEL_ENUM_NAMES(E, ...)                                                             \
    template <>                                                                                \
    inline const quorvel::json::EnumNames<E>& quorvel::json::EnumNamesOf<E>() {                 \
        static const quorvel::json::EnumNames<E> names{__VA_ARGS__};                           \
        return names;                                                                          \
    }

QUORVEL_ENUM_NAMES(CharacterType, {"Knight", CharacterType::Knight}, {"Archer", CharacterType::Archer},
                   {"Magic", CharacterType::Magic}, {"All", CharacterType::All}, {"Material", CharacterType::Material})
QUORVEL_ENUM_NAMES(DamageType, {"Physic", DamageType::Physic}, {"Magic", DamageType::Magic})
QUORVEL_ENUM_NAMES(GameItemsType, {"Common", GameItemsType::Common}, {"Rare", GameItemsType::Rare},
                   {"Epic", GameItemsType::Epic}, {"Legendary", GameItemsType::Legendary})
QUORVEL_ENUM_NAMES(ItemType, {"Weapon", ItemType::Weapon}, {"Armor", ItemType::Armor},
                   {"Artifact", ItemType::Artifact}, {"Material", ItemType::Material}, {"Recipe", ItemType::Recipe},
                   {"All", ItemType::All})
QUORVEL_ENUM_NAMES(ItemPassiveType, {"Fire", ItemPassiveType::Fire}, {"Water", ItemPassiveType::Water},
                   {"Earth", ItemPassiveType::Earth}, {"Air", ItemPassiveType::Air})
QUORVEL_ENUM_NAMES(CoinIcon, {"VerySmall", CoinIcon::VerySmall}, {"Small", CoinIcon::Small},
                   {"MediumSmall", CoinIcon::MediumSmall}, {"MediumLarge", CoinIcon::MediumLarge},
                   {"Large", CoinIcon::Large}, {"VeryLarge", CoinIcon::VeryLarge})
QUORVEL_ENUM_NAMES(LevelType, {"Normal", LevelType::Normal}, {"MiniBoss", LevelType::MiniBoss},
                   {"bigBoss", LevelType::bigBoss}, {"LineUp", LevelType::LineUp}, {"Free", LevelType::Free})
QUORVEL_ENUM_NAMES(LevelMode, {"Easy", LevelMode::Easy}, {"Normal", LevelMode::Normal}, {"Hard", LevelMode::Hard})
QUORVEL_ENUM_NAMES(EnemyType, {"Knight", EnemyType::Knight}, {"Archer", EnemyType::Archer},
                   {"Magic", EnemyType::Magic}, {"Boss", EnemyType::Boss})
QUORVEL_ENUM_NAMES(SkillKind, {"Active", SkillKind::Active}, {"Passive", SkillKind::Passive})
QUORVEL_ENUM_NAMES(SkillType, {"Line", SkillType::Line}, {"CycleAoe", SkillType::CycleAoe},
                   {"BulfAll", SkillType::BulfAll}, {"BulfOne", SkillType::BulfOne}, {"Aura", SkillType::Aura},
                   {"AOEBuyTime", SkillType::AOEBuyTime}, {"Passive", SkillType::Passive})
QUORVEL_ENUM_NAMES(SkillTarget, {"Enemy", SkillTarget::Enemy}, {"Hero", SkillTarget::Hero})
QUORVEL_ENUM_NAMES(PassiveActiveType, {"Always", PassiveActiveType::Always},
                   {"AfterXShootTurn", PassiveActiveType::AfterXShootTurn}, {"CastleHP", PassiveActiveType::CastleHP})
QUORVEL_ENUM_NAMES(AdditionEffectType, {"None", AdditionEffectType::None}, {"Critical", AdditionEffectType::Critical},
                   {"Fallback", AdditionEffectType::Fallback},
                   {"DamageByPercent", AdditionEffectType::DamageByPercent},
                   {"AdditionDamage", AdditionEffectType::AdditionDamage}, {"Burn", AdditionEffectType::Burn},
                   {"Lighting", AdditionEffectType::Lighting}, {"Poison", AdditionEffectType::Poison})
QUORVEL_ENUM_NAMES(HomeTab, {"Shop", HomeTab::Shop}, {"Craft", HomeTab::Craft}, {"Fight", HomeTab::Fight},
                   {"Heroes", HomeTab::Heroes}, {"Upgrade", HomeTab::Upgrade})

