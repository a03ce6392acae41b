#include "data/DataService.h"

#include <stdexcept>

#include "data/AllyHeroesDBModel.h"
#include "data/BlackMarketDBModel.h"
#include "data/BossHunterDBModel.h"
#include "data/BossHunterDetailModel.h"
#include "data/CastleDBModel.h"
#include "data/CraftDBModel.h"
#include "data/DataServiceHelper.h"
#include "data/Event1YearDBModel.h"
#include "data/EventDBModel.h"
#include "data/EventQuestDBModel.h"
#include "data/GamePropertyDB.h"
#include "data/GameStageDBModel.h"
#include "data/GameStatsDBModel.h"
#include "data/ItemsDBModel.h"
#include "data/LootBoxDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PackSaleOffDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerQuestData.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "data/ZoneDBModel.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"

namespace quorvel::data {

namespace {

std::filesystem::path& PackagedFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void DataService::SetPackagedFolder(const std::filesystem::path& folder) { PackagedFolderSetting() = folder; }

std::filesystem::path DataService::PackagedFolder() { return PackagedFolderSetting(); }

std::filesystem::path DataService::PackagedFile(const std::string& databaseName) {
    const auto& folder = PackagedFolderSetting();
    if (!folder.empty()) return folder / databaseName;
    // The asset roots: the packaged assets, then the build's generated ones.
    return engine::Resources::ResolveWith(databaseName, {""});
}

DataService::DataService(const std::string& databaseName) {
    path_ = engine::DataFolder::Path().string() + "/" + databaseName;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        engine::Log::Error("Database not in Persistent path");
        // The packaged copy; a package without one gives no bytes, and the
        // empty file opens as a new, empty database.
        std::string bytes;
        const std::filesystem::path packaged = PackagedFile(databaseName);
        if (!packaged.empty() && std::filesystem::is_regular_file(packaged, ec)) {
            if (auto read = engine::Resources::ReadFile(packaged)) bytes = std::move(*read);
        }
        std::filesystem::create_directories(engine::DataFolder::Path(), ec);
        std::string error;
        if (!engine::WriteFileAtomically(path_, bytes, 0600, error)) {
            throw std::runtime_error(error);
        }
        engine::Log::Info("Database written");
    }
    _connection = std::make_unique<engine::SqliteConnection>(path_, engine::SqliteConnection::kReadWriteCreate);
    // The player store writes many small rows, each its own commit: with a
    // write-ahead log a commit needs no flush to disk of its own, and a crash
    // still leaves the last complete commit. A file that cannot take it (not a
    // database at all) is left to fail in the table operations, which log it.
    try {
        _connection->ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    } catch (const std::exception&) {
    }
    engine::Log::Error("Final PATH: " + path_);
}

DataService::~DataService() = default;

engine::SqliteConnection& DataService::Conn() {
    if (!_connection || !_connection->IsOpen()) throw std::runtime_error("the database connection is closed");
    return *_connection;
}

void DataService::Close() {
    if (_connection) _connection->Close();
    _connection.reset();
}

template <class T>
void DataService::CreateTableStep() {
    try {
        Conn().CreateTable<T>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CreateTable error: ") + e.what());
    }
}

void DataService::InitTable() {
    engine::Log::Error("Initialize: create:" + (_connection ? _connection->DatabasePath() : path_));
    // Each table in its own step: one table that cannot be created does not
    // keep the others or the default rows from being made.
    CreateTableStep<AllyHeroesDBModel>();
    CreateTableStep<CraftDBModel>();
    CreateTableStep<PlayerDataModel>();
    CreateTableStep<PlayerSaveLoginDBModel>();
    CreateTableStep<GameStatsDBModel>();
    CreateTableStep<PackSaleOffDBModel>();
    CreateTableStep<quorvel::data::EventDBModel>();
    CreateTableStep<quorvel::data::BossHunterDetailModel>();
    CreateTableStep<quorvel::data::BossHunterDBModel>();
    CreateTableStep<quorvel::data::BlackMarketDBModel>();
    CreateTableStep<CastleDBModel>();
    CreateTableStep<GameStageDBModel>();
    CreateTableStep<ItemsDBModel>();
    CreateTableStep<quorvel::data::LootBoxDBModel>();
    CreateTableStep<MainHeroesDBModel>();
    CreateTableStep<PlayerQuestData>();
    CreateTableStep<Event1YearDBModel>();
    CreateTableStep<EventQuestDBModel>();
    CreateTableStep<GamePropertyDB>();
    CreateTableStep<ZoneDBModel>();
    if (!_connection) {
        engine::Log::Error("CreateTable error: the database connection is closed");
        return;
    }
    DataServiceHelper::InitData(*_connection);
}

}  // namespace quorvel::data
