/*
 * Loads the table of offered buffs once per game session and turns its configs into held buffs.
 */
#include "battle/ZoneModeBuffAsset.h"

#include <memory>

#include "data/FileUtils.h"
#include "engine/Log.h"
#include "shell/GameSession.h"

namespace quorvel::battle {

ZoneModeBuff ZoneModeBuffConfig::MakeBuff() const {
    ZoneModeBuff buff;
    buff.buffType = buffType;
    buff.buffValue = buffValue;
    // AddBuff stores a new kind as it comes, so the count must already stand for this first pick.
    buff.buffCount = 1;
    return buff;
}

const ZoneModeBuffConfig* ZoneModeBuffAsset::GetBuff(ZoneModeBuffType type) const {
    for (const auto& config : buffList)
        if (config.buffType == type) return &config;
    return nullptr;
}

const ZoneModeBuffAsset* ZoneModeBuffAsset::GetInstance() {
    return shell::GameSession::Current().GetOrMake<ZoneModeBuffAsset>([] {
        auto asset = std::make_shared<ZoneModeBuffAsset>();
        try {
            *asset = data::FileUtils::LoadJsonFile<ZoneModeBuffAsset>("data/ZoneModeBuff");
        } catch (const std::exception& e) {
            // The error ends here and the empty asset is returned, so callers get a valid pointer
            // and simply have no buffs to offer.
            engine::Log::Error(std::string("The zone buffs did not load: ") + e.what());
        }
        return asset;
    });
}

}  // namespace quorvel::battle
