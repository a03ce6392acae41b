#include "data/DataService.h"

#include <cctype>

#include <algorithm>

#include <stdexcept>

#include "data/AllyHeroesDBModel.h"
#include "data/BlackMarketDBModel.h"
#include "data/BonusPackDBModel.h"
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
#include "data/IAPStoreDBModel.h"
#include "data/ItemsDBModel.h"
#include "data/LootBoxDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PackSaleOffDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerQuestData.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "data/SpecialOfferDBModel.h"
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

namespace {

std::string& OpenNoticeText() {
    static std::string notice;
    return notice;
}

// The packaged copy (or no bytes: an empty file opens as a new database).
void WriteFreshSave(const std::string& path, const std::string& databaseName) {
    std::error_code ec;
    std::string bytes;
    const std::filesystem::path packaged = DataService::PackagedFile(databaseName);
    if (!packaged.empty() && std::filesystem::is_regular_file(packaged, ec)) {
        if (auto read = engine::Resources::ReadFile(packaged)) bytes = std::move(*read);
    }
    std::filesystem::create_directories(engine::DataFolder::Path(), ec);
    std::string error;
    if (!engine::WriteFileAtomically(path, bytes, 0600, error))
        throw std::runtime_error("The save " + path + " cannot be written: " + error);
}

// "" for a sound database, else what is wrong with it.
std::string DamageOf(engine::SqliteConnection& db) {
    try {
        auto st = db.Prepare("PRAGMA quick_check(1)");
        if (!st->Step()) return "the check gave no answer";
        const std::string answer = st->ColumnText(0).value_or("");
        return answer == "ok" ? "" : answer;
    } catch (const engine::SqliteError& e) {
        // A file that cannot be read at all is not damage to set aside.
        if (e.code() == SQLITE_NOTADB || e.code() == SQLITE_CORRUPT) return e.what();
        throw;
    }
}

// "" when the table is absent or as the game reads it, else what is wrong:
// its key column is missing, or one of its columns holds values of another
// type than the row type's (text where a number belongs reads as 0).
template <class T>
std::string TableDamage(engine::SqliteConnection& db) {
    const auto& table = engine::SqliteSchemaOf<T>();
    if (!db.TableExists(table.name())) return "";
    const std::vector<std::string> have = db.TableColumns(table.name());
    auto has = [&](const std::string& name) {
        return std::any_of(have.begin(), have.end(), [&](const std::string& h) {
            return h.size() == name.size() && std::equal(h.begin(), h.end(), name.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        });
    };
    for (const auto& column : table.columns()) {
        if (!has(column.name)) {
            // A column added since the save was made is added at start; a key never is.
            if (column.primaryKey()) return table.name() + " has no column " + column.name;
            continue;
        }
        const char* allowed = column.type == engine::SqliteType::Integer ? "'integer'"
                              : column.type == engine::SqliteType::Real  ? "'real', 'integer'"
                                                                         : "'text'";
        const std::string sql = "SELECT COUNT(*) FROM \"" + table.name() + "\" WHERE typeof(\"" + column.name +
                                "\") NOT IN (" + allowed + ", 'null')";
        if (db.ExecuteScalar(sql).value_or(0) > 0)
            return table.name() + "." + column.name + " holds values of the wrong type";
    }
    return "";
}

// "" for a save the game can read as it is, else what is wrong with its
// tables: a table of the wrong shape, values of the wrong type, or progress
// without the profile it belongs to.
std::string SchemaDamageOf(engine::SqliteConnection& db) {
    try {
        for (const std::string& damage :
             {TableDamage<PlayerDataModel>(db), TableDamage<PlayerSaveLoginDBModel>(db),
              TableDamage<GameStatsDBModel>(db), TableDamage<MainHeroesDBModel>(db), TableDamage<AllyHeroesDBModel>(db),
              TableDamage<ItemsDBModel>(db), TableDamage<CraftDBModel>(db), TableDamage<GameStageDBModel>(db),
              TableDamage<ZoneDBModel>(db), TableDamage<CastleDBModel>(db), TableDamage<PlayerQuestData>(db),
              TableDamage<GamePropertyDB>(db)})
            if (!damage.empty()) return damage;
        if (db.TableExists("PlayerDataModel") && db.Count<PlayerDataModel>() == 0 &&
            ((db.TableExists("MainHeroesDBModel") && db.Count<MainHeroesDBModel>() > 0) ||
             (db.TableExists("GameStageDBModel") && db.Count<GameStageDBModel>() > 0)))
            return "the profile row is missing from a save with progress";
    } catch (const engine::SqliteError& e) {
        return e.what();
    }
    return "";
}

// Moves the file aside as "<file>.bad", with the copy of its write-ahead log
// taken before it was opened (opening may fold or drop the log); an older
// damaged copy is replaced.
void SetAside(const std::string& path, const std::string& walCopy) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + ".bad" + suffix, ec);
    std::filesystem::rename(path, path + ".bad", ec);
    if (ec) throw std::runtime_error("The save " + path + " is damaged and cannot be moved aside: " + ec.message());
    if (!walCopy.empty()) std::filesystem::rename(walCopy, path + ".bad-wal", ec);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
}

// A write the save must be able to take; throws a message for the player.
void CheckWritable(engine::SqliteConnection& db, const std::string& path) {
    try {
        if (sqlite3_db_readonly(db.handle(), "main") == 1) throw std::runtime_error("the file is read-only");
        const int64_t version = db.ExecuteScalar("PRAGMA user_version").value_or(0);
        db.ExecuteScript("PRAGMA user_version = " + std::to_string(version));
    } catch (const std::exception& e) {
        throw std::runtime_error("The save " + path + " cannot be written: " + e.what());
    }
}

}  // namespace

const std::string& DataService::OpenNotice() { return OpenNoticeText(); }

DataService::DataService(const std::string& databaseName) {
    OpenNoticeText().clear();
    path_ = engine::DataFolder::Path().string() + "/" + databaseName;
    std::error_code ec;
    bool freshlyWritten = false;
    if (!std::filesystem::exists(path_, ec)) {
        engine::Log::Info("Database not in Persistent path");
        WriteFreshSave(path_, databaseName);
        freshlyWritten = true;
        engine::Log::Info("Database written");
    } else if (!std::filesystem::is_regular_file(path_, ec)) {
        throw std::runtime_error("The save " + path_ + " is not a file");
    }
    // A save is never written empty (a new one gets its tables at once):
    // an empty file is a save that lost its contents.
    const bool emptied = std::filesystem::file_size(path_, ec) == 0 && !ec && !freshlyWritten;
    auto open = [&] {
        try {
            _connection = std::make_unique<engine::SqliteConnection>(path_, engine::SqliteConnection::kReadWriteCreate);
        } catch (const std::exception& e) {
            throw std::runtime_error("The save " + path_ + " cannot be opened: " + e.what());
        }
    };
    // The log as it is now, in case the file turns out damaged.
    std::string walCopy;
    if (std::filesystem::file_size(path_ + "-wal", ec) > 0 && !ec) {
        walCopy = path_ + ".wal-copy";
        std::filesystem::copy_file(path_ + "-wal", walCopy, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) walCopy.clear();
    }
    open();
    std::string damage = emptied ? "the file is empty" : DamageOf(*_connection);
    if (damage.empty()) damage = SchemaDamageOf(*_connection);
    if (damage.empty() && !walCopy.empty()) std::filesystem::remove(walCopy, ec);
    if (!damage.empty()) {
        _connection.reset();
        SetAside(path_, walCopy);
        engine::Log::Error("[DB] the save is damaged (" + damage + "); kept as " + path_ + ".bad, starting a new one");
        WriteFreshSave(path_, databaseName);
        open();
        OpenNoticeText() =
            "Your save was damaged, so a new game was started.\nThe damaged save was kept as " + databaseName + ".bad.";
    }
    // The player store writes many small rows, each its own commit: with a
    // write-ahead log a commit needs no flush to disk of its own, and a crash
    // still leaves the last complete commit. The log's copies back into the
    // file (megabytes after a pulled cloud save) run beside the frame.
    try {
        _connection->ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        bool logged = false;
        {
            auto st = _connection->Prepare("PRAGMA journal_mode");
            logged = st->Step() && st->ColumnText(0).value_or("") == "wal";
        }
        if (logged) checkpoints_ = std::make_unique<engine::CheckpointBeside>(*_connection);
    } catch (const std::exception&) {}
    CheckWritable(*_connection, path_);
    engine::Log::Debug("Final PATH: " + path_);
}

DataService::~DataService() { Close(); }

engine::SqliteConnection& DataService::Conn() {
    if (!_connection || !_connection->IsOpen()) throw std::runtime_error("the database connection is closed");
    return *_connection;
}

bool DataService::BeginUnit() {
    if (unit_ || !_connection || !_connection->IsOpen()) return false;
    try {
        unit_ = std::make_unique<engine::SqliteTransaction>(*_connection);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DB] a unit of writes cannot begin: ") + e.what());
        return false;
    }
    unitError_.clear();
    engine::Log::Debug("[DB] a unit of writes begins");
    return true;
}

bool DataService::EndUnit(std::string& error) {
    if (!unit_) {
        error = "no unit of writes is open";
        return false;
    }
    std::unique_ptr<engine::SqliteTransaction> unit = std::move(unit_);
    error = std::move(unitError_);
    unitError_.clear();
    try {
        if (error.empty()) {
            unit->Commit();
            engine::Log::Debug("[DB] a unit of writes committed");
            return true;
        }
        unit->Rollback();
    } catch (const std::exception& e) {
        if (error.empty()) error = std::string("the commit failed: ") + e.what();
        try {
            unit->Rollback();
        } catch (...) {}
    }
    engine::Log::Error("[DB] a unit of writes was rolled back: " + error);
    return false;
}

void DataService::CancelUnit() {
    if (!unit_) return;
    try {
        unit_->Rollback();
    } catch (...) {}
    unit_.reset();
    unitError_.clear();
    engine::Log::Error("[DB] a unit of writes was never ended; rolled back");
}

void DataService::Close() {
    CancelUnit();
    checkpoints_.reset();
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
    engine::Log::Info("Initialize: create:" + (_connection ? _connection->DatabasePath() : path_));
    // Each table in its own step: one table that cannot be created does not
    // keep the others or the default rows from being made.
    CreateTableStep<AllyHeroesDBModel>();
    CreateTableStep<CraftDBModel>();
    CreateTableStep<PlayerDataModel>();
    CreateTableStep<PlayerSaveLoginDBModel>();
    CreateTableStep<GameStatsDBModel>();
    CreateTableStep<PackSaleOffDBModel>();
    CreateTableStep<EventDBModel>();
    CreateTableStep<BossHunterDetailModel>();
    CreateTableStep<BossHunterDBModel>();
    CreateTableStep<BlackMarketDBModel>();
    CreateTableStep<CastleDBModel>();
    CreateTableStep<GameStageDBModel>();
    CreateTableStep<ItemsDBModel>();
    CreateTableStep<LootBoxDBModel>();
    CreateTableStep<MainHeroesDBModel>();
    CreateTableStep<PlayerQuestData>();
    CreateTableStep<Event1YearDBModel>();
    CreateTableStep<EventQuestDBModel>();
    CreateTableStep<GamePropertyDB>();
    CreateTableStep<ZoneDBModel>();
    // The store's tables that older saves lack: the pack rotations, the
    // special offers and the purchase ledger.
    CreateTableStep<BonusPackDBModel>();
    CreateTableStep<SpecialOfferDBModel>();
    CreateTableStep<IAPStoreDBModel>();
    if (!_connection) {
        engine::Log::Error("CreateTable error: the database connection is closed");
        return;
    }
    DataServiceHelper::InitData(*_connection);
}

}  // namespace quorvel::data
