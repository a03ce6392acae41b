#include "battle/ZoneModeBuffAsset.h"

#include <optional>

#include "data/FileUtils.h"
#include "engine/Log.h"

namespace quorvel::battle {

namespace {

std::optional<ZoneModeBuffAsset>& Slot() {
    static std::optional<ZoneModeBuffAsset> asset;
    return asset;
}

}  // namespace

ZoneModeBuff ZoneModeBuffConfig::MakeBuff() const {
    ZoneModeBuff buff;
    buff.buffType = buffType;
    buff.buffValue = buffValue;
    buff.buffCount = 1;
    return buff;
}

const ZoneModeBuffConfig* ZoneModeBuffAsset::GetBuff(ZoneModeBuffType type) const {
    for (const auto& config : buffList)
        if (config.buffType == type) return &config;
    return nullptr;
}

const ZoneModeBuffAsset& ZoneModeBuffAsset::Shared() {
    auto& slot = Slot();
    if (!slot) {
        slot.emplace();
        try {
            *slot = data::FileUtils::LoadJsonFile<ZoneModeBuffAsset>("data/ZoneModeBuff");
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The zone buffs did not load: ") + e.what());
        }
    }
    return *slot;
}

void ZoneModeBuffAsset::SetShared(ZoneModeBuffAsset asset) { Slot() = std::move(asset); }

void ZoneModeBuffAsset::ResetShared() { Slot().reset(); }

}  // namespace quorvel::battle
