/*
 * Takes payment for hero levels, evolutions and skill levels, and picks the hero that fights. An
 * owned hero lives twice, as the CharacterModel handed in and as a saved row found through
 * HeroRows, and a purchase has to bring both to the same numbers. Refusals come first and return a
 * Purchase value with nothing charged; then follow Charge, the change to the model and the saves
 * through Store(). Prices depend on the level before the change, so they are worked out before the
 * model moves.
 */
#include "home/heroes/HeroUpgrades.h"

#include <algorithm>
#include <string>

#include "data/CurrencyDestination.h"
#include "data/PlayerData.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "home/HeroRows.h"

namespace quorvel::home {

using data::CurrencyDestination;

namespace {

// Quest targets of the upgrade and evolution counters.
constexpr int kUpgradeHeroes = 0, kUpgradeAllies = 1, kUpgradeSkill = 4;
// Goes to SaveCurrentEvovleQuest, a different counter from the one kUpgradeHeroes is passed to,
// though the number is the same.
constexpr int kEvolveHeroes = 0;

// Does not ask whether the purse covers the price, so callers settle that first. A part of zero is
// skipped: 300 coins and 0 gems make one SpendMoney call and no SpendDiamond call.
void Charge(data::PlayerDataModel& profile, const Price& price, CurrencyDestination destination) {
    if (price.coins > 0) data::PlayerManager::GetInstance()->SpendMoney(profile, AsAmount(price.coins), destination);
    if (price.gems > 0) data::PlayerManager::GetInstance()->SpendDiamond(profile, AsAmount(price.gems), destination);
}

data::PlayerManager& Store() { return *data::PlayerManager::GetInstance(); }

}  // namespace

bool HeroUpgrades::IsOwned(const data::CharacterModel& hero) {
    return hero.isSupport ? HeroRows::AllyRow(hero) != nullptr : HeroRows::MainRow(hero) != nullptr;
}

// Copies the level alone, so it must run after the model was raised; the row's evolution and skill
// levels stay as they were. With no row nothing is written.
void HeroUpgrades::SaveLevel(data::CharacterModel& hero) {
    if (hero.isSupport) {
        if (auto row = HeroRows::AllyRow(hero)) {
            row->level = hero.level;
            Store().SaveAllyHeroes(row);
        }
    } else if (auto row = HeroRows::MainRow(hero)) {
        row->level = hero.level;
        Store().SaveMainHeroes(row);
    }
}

Purchase HeroUpgrades::LevelUp(data::CharacterModel& hero) {
    data::PlayerDataModel* profile = Profile();
    if (!profile) return Purchase::NotAllowed;
    if (!IsOwned(hero)) return Purchase::NotOwned;
    const data::EvolutionLevel* row = hero.CurrentEvolution();
    if (!row) return Purchase::NotAllowed;
    if (hero.level >= row->maxLevel) return Purchase::AtCap;
    const Price price = HeroPrices::OneLevel(hero.level, *row, hero.isSupport);
    if (Purchase p = CanPay(*profile, price, true); p != Purchase::Done) return p;
    Charge(*profile, price, CurrencyDestination::UpgradingHero);
    hero.UpgradeLevel(1);
    Store().SaveCurrentUpgradeQuest(hero.isSupport ? kUpgradeAllies : kUpgradeHeroes, 1);
    Store().SavePlayerData();
    SaveLevel(hero);
    return Purchase::Done;
}

HeroPrices::Levels HeroUpgrades::MaxLevelOffer(const data::CharacterModel& hero) {
    const data::PlayerDataModel* profile = Profile();
    const data::EvolutionLevel* row = hero.CurrentEvolution();
    if (!profile || !row) return {};
    return HeroPrices::MaxLevels(hero.level, *row, hero.isSupport, profile->money, profile->diamond);
}

Purchase HeroUpgrades::LevelUpMany(data::CharacterModel& hero, int offered, int* bought) {
    if (bought) *bought = 0;
    data::PlayerDataModel* profile = Profile();
    if (!profile) return Purchase::NotAllowed;
    if (!IsOwned(hero)) return Purchase::NotOwned;
    const data::EvolutionLevel* row = hero.CurrentEvolution();
    if (!row) return Purchase::NotAllowed;
    if (hero.level >= row->maxLevel) return Purchase::AtCap;
    // The offer shown, when the purse still covers it; else what it covers now.
    int count = std::min(offered, row->maxLevel - hero.level);
    // The total for count levels from the present one; at level 18 of 20 an offer of 5 has just
    // been cut to 2. With 500 coins a price of 499 stands and one of 500 is worked out again,
    // while gems may be spent to the last one.
    Price price = HeroPrices::LevelsPrice(hero.level, *row, hero.isSupport, count);
    // Offers are worked out to leave at least one coin; a purse that no
    // longer does so gets the offer it covers now.
    if (count < 2 || (price.coins > 0 && profile->money <= price.coins) || profile->diamond < price.gems) {
        const HeroPrices::Levels now = HeroUpgrades::MaxLevelOffer(hero);
        count = now.count;
        price = now.price;
    }
    if (count < 2) {
        // Which currency ran out first: the next level's price says.
        const Price next = HeroPrices::LevelsPrice(hero.level, *row, hero.isSupport, 2);
        // NoGems needs gems short and coins to spare. If two levels cost 100 coins and 5 gems, a
        // purse of 200 coins and 3 gems gives NoGems; one of 50 coins and 3 gems lacks both and
        // gives NoCoins.
        return next.gems > profile->diamond && next.coins < profile->money ? Purchase::NoGems : Purchase::NoCoins;
    }
    Charge(*profile, price, CurrencyDestination::UpgradingHero);
    hero.UpgradeLevel(count);
    // The quest counts purchases, not levels: five levels bought together add 1, five calls of
    // LevelUp add 5.
    Store().SaveCurrentUpgradeQuest(hero.isSupport ? kUpgradeAllies : kUpgradeHeroes, 1);
    Store().SavePlayerData();
    SaveLevel(hero);
    if (bought) *bought = count;
    return Purchase::Done;
}

Purchase HeroUpgrades::Evolve(data::CharacterModel& hero) {
    data::PlayerDataModel* profile = Profile();
    if (!profile || hero.isSupport) return Purchase::NotAllowed;
    auto row = HeroRows::MainRow(hero);
    if (!row) return Purchase::NotOwned;
    const data::EvolutionLevel* current = hero.CurrentEvolution();
    const std::optional<Price> price = HeroPrices::Evolution(hero);
    if (!current || !price) return Purchase::AtCap;
    // With a maxLevel of 20, level 19 is refused here, and level 20 goes on to level 1 with
    // evolutionLevel one higher.
    if (hero.level < current->maxLevel) return Purchase::NotAllowed;
    if (Purchase p = CanPay(*profile, *price); p != Purchase::Done) return p;
    Charge(*profile, *price, CurrencyDestination::Raid);
    Store().SaveCurrentEvovleQuest(kEvolveHeroes, 1);
    hero.level = 1;
    hero.evolutionLevel += 1;
    Store().SavePlayerData();
    // Both numbers go into the row before its one save; SaveLevel would carry the level and leave
    // the old evolution beside it.
    row->level = hero.level;
    row->evolutionLevel = hero.evolutionLevel;
    Store().SaveMainHeroes(row);
    return Purchase::Done;
}

// The two bounds are tested separately, and a higher evolution does not make up for a low level: a
// skill asking for evolution 2 and level 10 stays locked for a hero at evolution 3, level 5.
bool HeroUpgrades::SkillUnlocked(const data::CharacterModel& hero, const data::SkillModel& skill) {
    return hero.evolutionLevel >= skill.characterEvolution && hero.level >= skill.characterLevel;
}

Purchase HeroUpgrades::UpgradeSkill(data::CharacterModel& hero, data::SkillModel& skill) {
    if (hero.isSupport) {
        // An ally's skill card holds the instance's first skill.
        if (hero.skillList.empty() || hero.skillList.front().get() != &skill) return Purchase::NotAllowed;
        return UpgradeAllySkill(hero);
    }
    data::PlayerDataModel* profile = Profile();
    if (!profile) return Purchase::NotAllowed;
    // Matches by address, not by value, so a copy of the skill is refused. The position found also
    // chooses the row field written below.
    const auto known = std::find_if(hero.skillList.begin(), hero.skillList.end(),
                                    [&skill](const auto& s) { return s.get() == &skill; });
    if (known == hero.skillList.end()) return Purchase::NotAllowed;
    auto row = HeroRows::MainRow(hero);
    if (!row) return Purchase::NotOwned;
    if (!SkillUnlocked(hero, skill)) return Purchase::Locked;
    if (skill.level >= skill.maxLevel) return Purchase::AtCap;
    const Price price = HeroPrices::Skill(skill);
    if (Purchase p = CanPay(*profile, price); p != Purchase::Done) return p;
    Charge(*profile, price, CurrencyDestination::UpgradingHero);
    skill.level += 1;
    Store().SavePlayerData();
    // Skills 1 to 3 are the first three of the list.
    switch (known - hero.skillList.begin()) {
        case 0: row->skill1Level = skill.level; break;
        case 1: row->skill2Level = skill.level; break;
        case 2: row->skill3Level = skill.level; break;
        default: break;
    }
    Store().SaveMainHeroes(row);
    Store().SaveCurrentUpgradeQuest(kUpgradeSkill, 1);
    return Purchase::Done;
}

Purchase HeroUpgrades::UpgradeAllySkill(data::CharacterModel& ally) {
    data::PlayerDataModel* profile = Profile();
    if (!profile || !ally.isSupport || ally.skillList.empty() || !ally.skillList.front()) return Purchase::NotAllowed;
    auto row = HeroRows::AllyRow(ally);
    if (!row) return Purchase::NotOwned;
    data::SkillModel& skill = *ally.skillList.front();
    // An ally's skill opens with its evolution alone.
    if (ally.evolutionLevel < skill.characterEvolution) return Purchase::Locked;
    if (skill.level >= skill.maxLevel) return Purchase::AtCap;
    const Price price = HeroPrices::Skill(skill);
    if (Purchase p = CanPay(*profile, price); p != Purchase::Done) return p;
    Charge(*profile, price, CurrencyDestination::UpgradingAlly);
    skill.level += 1;
    Store().SavePlayerData();
    // The ally row keeps this level as text, so level 4 is stored as "4"; the main hero's row
    // takes the number itself.
    row->skillLevel = std::to_string(skill.level);
    Store().SaveAllyHeroes(row);
    return Purchase::Done;
}

// Nothing is charged. The charID put in mainHero is the kind of number ListHeroesController::Start
// looks up to choose its first hero.
Purchase HeroUpgrades::UseHero(const data::CharacterModel& hero) {
    data::PlayerDataModel* profile = Profile();
    if (!profile || hero.isSupport) return Purchase::NotAllowed;
    if (!HeroRows::MainRow(hero)) return Purchase::NotOwned;
    profile->mainHero = hero.charID;
    Store().SavePlayerData();
    return Purchase::Done;
}

}  // namespace quorvel::home
