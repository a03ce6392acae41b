/*
 * Builds the table of hunter portraits on first use and returns the same constant object from then
 * on.
 */
#include "bossmodes/fight/BossHunterAsset.h"

namespace quorvel::bossmodes {

const BossHunterAsset& BossHunterAsset::Shared() {
    static const BossHunterAsset asset = [] {
        BossHunterAsset a;
        const std::pair<int, const char*> hunters[] = {{21, "hunter_mother_thorn"},
                                                       {22, "hunter_stone_golem"},
                                                       {23, "hunter_tomb_keeper"},
                                                       {24, "hunter_orc_chieftain"}};
        // Folder and file share a name: id 21 gives
        // "skeletons/hunters/hunter_mother_thorn/hunter_mother_thorn".
        for (const auto& [id, name] : hunters)
            a.bossList.push_back({id, std::string("skeletons/hunters/") + name + "/" + name});
        return a;
    }();
    return asset;
}

}  // namespace quorvel::bossmodes
