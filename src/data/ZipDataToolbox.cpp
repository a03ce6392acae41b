/*
 * Turns packed cloud-save text back into a typed row when the type is known only by its name at
 * run time. A table built once maps each row type's schema name to a loader that parses JSON into
 * that type; a lookup unpacks the text and passes it to the loader it found. The result is
 * type-erased, so a caller must cast it to a shared_ptr of the exact row type.
 */
#include "data/ZipDataToolbox.h"

#include <functional>
#include <map>

#include "data/RowJson.h"

namespace quorvel::data {

namespace {

using Loader = std::function<std::any(const std::string&)>;

template <class T>
void Register(std::map<std::string, Loader, std::less<>>& registry) {
    // The key is the name given to the type's SqliteTable, not the C++ type name. Two types with
    // the same schema name would share one slot, and the later call would win.
    registry[engine::SqliteSchemaOf<T>().name()] = [](const std::string& text) {
        return std::any(std::make_shared<T>(engine::json::Parse<T>(text)));
    };
}

const std::map<std::string, Loader, std::less<>>& Registry() {
    static const auto registry = [] {
        std::map<std::string, Loader, std::less<>> r;
        Register<AllyHeroesDBModel>(r);
        Register<BlackMarketDBModel>(r);
        Register<BonusPackDBModel>(r);
        Register<BossHunterDBModel>(r);
        Register<BossHunterDetailModel>(r);
        Register<CastleDBModel>(r);
        Register<CraftDBModel>(r);
        Register<Event1YearDBModel>(r);
        Register<EventDBModel>(r);
        Register<EventQuestDBModel>(r);
        Register<GamePropertyDB>(r);
        Register<GameStageDBModel>(r);
        Register<GameStatsDBModel>(r);
        Register<IAPStoreDBModel>(r);
        Register<ItemsDBModel>(r);
        Register<LootBoxDBModel>(r);
        Register<MainHeroesDBModel>(r);
        Register<PackSaleOffDBModel>(r);
        Register<PlayerDataModel>(r);
        Register<PlayerQuestData>(r);
        Register<PlayerSaveLoginDBModel>(r);
        Register<SpecialOfferDBModel>(r);
        Register<ZoneDBModel>(r);
        return r;
    }();
    return registry;
}

}  // namespace

std::any ZipDataToolbox::LoadZipJsonData(std::string_view keyType, std::string_view data) {
    if (data.empty()) return {};
    const auto& registry = Registry();
    // The transparent std::less<> lets find take the string_view without building a std::string
    // first.
    auto it = registry.find(keyType);
    if (it == registry.end()) return {};
    try {
        return it->second(quorvel::shell::StringToolbox::Base64ZipDecodeString(data, kCloudPayloadLimit));
    } catch (...) {
        return {};
    }
}

std::vector<std::string> ZipDataToolbox::KnownTypes() {
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}

}  // namespace quorvel::data
