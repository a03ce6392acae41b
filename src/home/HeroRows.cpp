/*
 * Looks up a hero's save row in the player's roster, with isSupport deciding which of the two
 * tables may answer.
 */
#include "home/HeroRows.h"

#include "data/PlayerData.h"
#include "home/Purchase.h"

namespace quorvel::home {

std::shared_ptr<data::MainHeroesDBModel> HeroRows::MainRow(const data::CharacterModel& hero) {
    data::PlayerData* roster = Roster();
    if (!roster || hero.isSupport) return nullptr;
    // find leaves the map unchanged on a miss, where operator[] would add an empty row for an
    // unowned hero.
    auto it = roster->listMainHeroesDB.find(hero.charID);
    return it == roster->listMainHeroesDB.end() ? nullptr : it->second;
}

std::shared_ptr<data::AllyHeroesDBModel> HeroRows::AllyRow(const data::CharacterModel& ally) {
    data::PlayerData* roster = Roster();
    if (!roster || !ally.isSupport) return nullptr;
    auto it = roster->listAllyHeroesDB.find(ally.index);
    return it == roster->listAllyHeroesDB.end() ? nullptr : it->second;
}

}  // namespace quorvel::home
