#pragma once
// The hunter bosses' animated portraits by boss id.
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::bossmodes {

struct BossHunterSkeletonWithID {
    int bossID = 0;
    // The skeleton's resource path.
    std::string bossSkeleton;
};

class BossHunterAsset {
public:
    std::vector<BossHunterSkeletonWithID> bossList;

    // The portrait of a boss; an id without an entry is an error.
    const std::string& GetSkeleton(int bossID) const {
        for (const auto& entry : bossList)
            if (entry.bossID == bossID) return entry.bossSkeleton;
        throw std::out_of_range("no portrait for boss " + std::to_string(bossID));
    }

    // The game's table: the four hunters' own skeletons.
    static const BossHunterAsset& Shared();
};

}  // namespace quorvel::bossmodes
