#pragma once
// Ally evolution: an owned ally rises one evolution by giving up one or two
// other instances of its kind. Each material adds to the success rate by how
// far it stands below the target evolution (the ally's + 1); a rewarded ad
// adds 10. The attempt always spends the next row's coins and gems and the
// materials; on success the ally gains an evolution, on failure it loses one
// (never below 1).
#include <functional>
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "home/Purchase.h"

namespace quorvel::home {

class AllyEvolution {
public:
    static constexpr float kAdBonus = 10;

    // Gap (target evolution - material's): 0 or less 100, 1 50, 2 20, 3 10,
    // 4 4, 5 or more 0.
    static float MaterialPercent(int targetEvolution, int materialEvolution);
    // min(100, material 1 + material 2 + bonus); an empty slot gives 0.
    static float Rate(const data::CharacterModel& ally, const data::CharacterModel* mat1,
                      const data::CharacterModel* mat2, float bonus);
    // The owned instances that may be given up for `ally`: same kind, a row
    // of their own, another instance, not standing in a castle slot.
    static std::vector<std::shared_ptr<data::CharacterModel>> Candidates(const data::CharacterModel& ally);
    // The next row's price, or nullopt at the last evolution.
    static std::optional<Price> Cost(const data::CharacterModel& ally);

    struct Attempt {
        Purchase result = Purchase::NotAllowed;
        bool success = false;
    };
    // One attempt; `draw` gives a uniform number in [0, 1] (the attempt
    // fails when it is above rate / 100). Refused, with nothing spent, when
    // the rate is 0, no material is given, a material is no candidate, the
    // ally has no row or no next row, or the gems (tested first) or coins
    // fall short.
    static Attempt Evolve(data::CharacterModel& ally, const std::shared_ptr<data::CharacterModel>& mat1,
                          const std::shared_ptr<data::CharacterModel>& mat2, float bonus,
                          const std::function<float()>& draw);

    // The owned allies with a row, their levels copied from the rows.
    static std::vector<std::shared_ptr<data::CharacterModel>> OwnedAllies();

private:
    static void Consume(const std::shared_ptr<data::CharacterModel>& material);
};

}  // namespace quorvel::home
