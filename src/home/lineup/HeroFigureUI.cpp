/*
 * Turns a hero id into a skeleton path and loads it only when the resulting name differs from the
 * one already shown.
 */
#include "home/lineup/HeroFigureUI.h"

#include <array>

#include "engine/GameObject.h"

namespace quorvel::home {

namespace {
constexpr std::array<const char*, 4> kMainHeroes = {"archer", "knight", "icepriest", "crimson"};
constexpr std::array<const char*, 9> kAllies = {"elf", "monk",  "icemage", "whitemage", "firemage",
                                                "ent", "giant", "dragon",  "seraph"};
}  // namespace

std::string HeroFigureUI::SkeletonName(int charID, bool ally) {
    // Ids start at 1: ally 3 reads index 2, "icemage", while main hero 5 gives index 4, past the
    // table, and yields "". An id below 1 is turned away before the wrapped index is used.
    const size_t i = static_cast<size_t>(charID - 1);
    if (charID < 1) return "";
    if (ally) return i < kAllies.size() ? kAllies[i] : "";
    return i < kMainHeroes.size() ? kMainHeroes[i] : "";
}

engine::GameObject* HeroFigureUI::figureObject() const {
    engine::SkeletonRenderer* sk = figure();
    return sk && !skeletonPath().empty() ? sk->gameObject() : nullptr;
}

void HeroFigureUI::SetHero(const data::CharacterModel* hero, bool ally) {
    const std::string name = hero ? SkeletonName(hero->charID, ally) : "";
    if (name == name_) return;
    name_ = name;
    const std::string path = name.empty() ? "" : "skeletons/heroes/" + name + "/" + name;
    // Forgetting the name after a failed load lets the next call for the same hero try again
    // instead of returning early.
    if (!SetSkeleton(path, "Idle")) name_.clear();
}

}  // namespace quorvel::home
