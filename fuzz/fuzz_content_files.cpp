// The content files the game reads beside its main lists, and the remote
// settings file: the first byte picks one (the castle, the daily events, the
// event prizes, the zone buffs, remote_settings.json), the rest is the file.
// A definition either maps or is refused with the loader's error, and what
// maps writes back and maps again to the same record. The remote settings
// are taken as a fetch takes them and cached; the cache reads back whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzQuiet.h"
#include "battle/CastleManager.h"
#include "battle/ZoneModeBuffAsset.h"
#include "data/FileUtils.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/JsonMapping.h"
#include "engine/Preferences.h"
#include "online/RemoteSettingSaveGame.h"
#include "online/RemoteSettingsService.h"
#include "quests/DailyEventModels.h"

namespace {

template <class T>
void Load(const std::string& text) {
    T first;
    try {
        first = quorvel::data::FileUtils::LoadJsonFileWithtextAsset<T>(&text, "fuzz");
    } catch (const std::exception&) {
        return;  // refused, with the loader's message
    }
    const std::string written = engine::json::Write(first).dump();
    T second = engine::json::Parse<T>(written);
    if (engine::json::Write(second).dump() != written) std::abort();
}

struct RemoteFixture {
    std::filesystem::path folder;
    engine::Engine engine;
    quorvel::online::RemoteSettingSaveGame* settings = nullptr;

    RemoteFixture() {
        char pattern[] = "/tmp/quorvel-fuzz-remote-XXXXXX";
        folder = ::mkdtemp(pattern);
        engine::DataFolder::Set(folder);
        settings = quorvel::online::RemoteSettingSaveGame::GetInstance();
        settings->LoadDefault();
    }
    ~RemoteFixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void RemoteSettings(const std::string& text) {
    static RemoteFixture f;
    std::ofstream(f.folder / quorvel::online::RemoteSettingsService::kFileName, std::ios::binary | std::ios::trunc)
        << text;
    engine::Preferences::Shared().DeleteAll();
    if (quorvel::online::RemoteSettingsService::Shared().Reload()) f.settings->HandleRemoteSettings(true, true, 200);
    // The next start begins from the cache.
    f.settings->LoadDefault();
    if (f.settings->listNumbLuckySpinByZone.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0: Load<quorvel::battle::ListCastle>(text); break;
        case 1: Load<quorvel::quests::ListDailyEventModel>(text); break;
        case 2: Load<quorvel::quests::ListPrizeDetailModel>(text); break;
        case 3: Load<quorvel::battle::ZoneModeBuffAsset>(text); break;
        default: RemoteSettings(text); break;
    }
    return 0;
}
