#include "online/SyndataManager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

#include "data/CastleDBModel.h"
#include "data/GamePropertyDB.h"
#include "data/GameStageDBModel.h"
#include "data/PlayerManager.h"
#include "data/RowJson.h"
#include "data/ZipDataToolbox.h"
#include "data/ZoneDBModel.h"
#include "engine/BackgroundWork.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Packing.h"
#include "engine/Preferences.h"
#include "engine/SecureRandom.h"
#include "engine/Text.h"
#include "online/CloudSaveLimits.h"
#include "online/Crc32.h"
#include "online/DataResponse.h"
#include "online/KvrClientAPI.h"
#include "online/KvrHttpClient.h"
#include "online/LoginController.h"
#include "online/OnlineServices.h"
#include "shell/StringToolbox.h"

namespace quorvel::online {
namespace {

using data::DataService;
using data::PlayerManager;
using data::ZipDataToolbox;
using engine::Log;
using engine::SqliteConnection;
using Toolbox = quorvel::shell::StringToolbox;

// --- One table, typed -------------------------------------------------------

// Reads every row of the table (on the frame: the save is the frame's);
// false, logged, when the table cannot be read.
template <class T>
bool ReadRows(SqliteConnection& conn, std::any& out, size_t& count) {
    const std::string& name = engine::SqliteSchemaOf<T>().name();
    try {
        std::vector<T> rows = conn.GetAll<T>();
        count = rows.size();
        out = std::move(rows);
        return true;
    } catch (const std::exception& e) {
        Log::Error("[GetTableData] Error while reading table " + name + ": " + e.what());
        return false;
    }
}

// The payload of rows read by ReadRows ("" when packing failed, logged).
// Touches nothing but the rows: it runs beside the frame.
template <class T>
std::string PackRead(const std::any& read) {
    const std::string& name = engine::SqliteSchemaOf<T>().name();
    const auto& rows = std::any_cast<const std::vector<T>&>(read);
    std::vector<std::string> records;
    records.reserve(rows.size());
    for (const T& row : rows) records.push_back(ZipDataToolbox::GetZipJsonData(row));
    try {
        return SyndataManager::PackRecords(records);
    } catch (const std::exception& e) {
        Log::Error("[PackTableData] Error packing data " + name + ": " + e.what());
        return {};
    }
}

// Every record of the payload as a row; throws on any record that does not
// read or steps outside what the table may hold, and for a payload without
// rows (a damaged copy never empties a table). Everything unpacked counts
// against `budget`, the bytes the whole pull may still unpack to.
template <class T>
std::any DecodeRows(std::string_view payload, size_t& budget) {
    const std::string& table = engine::SqliteSchemaOf<T>().name();
    std::vector<T> rows;
    const std::vector<std::string> records = SyndataManager::SplitRecords(payload, &budget);
    if (records.size() > CloudSaveLimits::MaxRows(table))
        throw std::runtime_error(std::to_string(records.size()) + " rows, more than the table can hold (" +
                                 std::to_string(CloudSaveLimits::MaxRows(table)) + ")");
    rows.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string where = "record " + std::to_string(i + 1);
        if (records[i].empty()) throw std::runtime_error(where + " is empty");
        try {
            const std::string text =
                Toolbox::Base64ZipDecodeString(records[i], std::min(budget, ZipDataToolbox::kCloudPayloadLimit));
            budget -= std::min(budget, text.size());
            const auto json = engine::json::Json::parse(text);
            std::string why;
            if (!CloudSaveLimits::CheckRecord(table, json, why)) throw std::runtime_error(why);
            T row{};
            engine::json::Read(json, row, "");
            rows.push_back(std::move(row));
        } catch (const std::exception& e) {
            throw std::runtime_error(where + " does not read: " + e.what());
        }
    }
    if (rows.empty()) throw std::runtime_error("the cloud copy holds no rows");
    return rows;
}

template <class T>
std::vector<std::any> LooseRows(std::string_view payload) {
    std::vector<std::any> rows;
    for (const std::string& record : SyndataManager::SplitRecords(payload)) {
        try {
            if (auto row = ZipDataToolbox::LoadZipJsonData<T>(record)) rows.emplace_back(std::make_shared<T>(*row));
        } catch (const std::exception&) {
            // a piece that does not read is skipped
        }
    }
    return rows;
}

template <class T>
size_t CountRows(const std::any& decoded) {
    return std::any_cast<const std::vector<T>&>(decoded).size();
}

// Replaces the table's rows, the decoded rows [from, to) at a time (inside
// the caller's transaction): the first piece empties the table.
template <class T>
void WriteRows(SqliteConnection& conn, const std::any& decoded, size_t from, size_t to) {
    const auto& rows = std::any_cast<const std::vector<T>&>(decoded);
    if (from == 0) conn.DeleteAll<T>();
    for (size_t i = from; i < std::min(to, rows.size()); ++i) {
        try {
            conn.InsertOrReplace(rows[i]);
        } catch (const std::exception&) {
            if (conn.Update(rows[i]) == 0) throw;
        }
    }
}

struct TableOps {
    const char* name;
    bool (*read)(SqliteConnection&, std::any&, size_t&);
    std::string (*pack)(const std::any&);
    std::any (*decode)(std::string_view, size_t&);
    std::vector<std::any> (*loose)(std::string_view);
    size_t (*count)(const std::any&);
    void (*write)(SqliteConnection&, const std::any&, size_t, size_t);
};

template <class T>
constexpr TableOps Ops(const char* name) {
    return {name, &ReadRows<T>, &PackRead<T>, &DecodeRows<T>, &LooseRows<T>, &CountRows<T>, &WriteRows<T>};
}

const std::array<TableOps, SyndataManager::kTableCount>& Tables() {
    static const std::array<TableOps, SyndataManager::kTableCount> tables{{
        Ops<data::PlayerDataModel>("PlayerDataModel"),
        Ops<data::MainHeroesDBModel>("MainHeroesDBModel"),
        Ops<data::AllyHeroesDBModel>("AllyHeroesDBModel"),
        Ops<data::ItemsDBModel>("ItemsDBModel"),
        Ops<data::CastleDBModel>("CastleDBModel"),
        Ops<data::CraftDBModel>("CraftDBModel"),
        Ops<data::PlayerQuestData>("PlayerQuestData"),
        Ops<data::GameStageDBModel>("GameStageDBModel"),
        Ops<data::ZoneDBModel>("ZoneDBModel"),
        Ops<data::GamePropertyDB>("GamePropertyDB"),
        Ops<data::GameStatsDBModel>("GameStatsDBModel"),
    }};
    return tables;
}

const TableOps* FindTable(std::string_view name) {
    for (const TableOps& t : Tables())
        if (name == t.name) return &t;
    return nullptr;
}

// --- Preferences -------------------------------------------------------------

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

std::string VersionKey(std::string_view key) { return std::string(key) + ".ver"; }

void CommitUpload(const std::string& key, uint32_t crc) {
    Prefs().SetString(key, std::to_string(crc));
    SyndataManager::IncreaseDataVersion(key);  // saves the preferences
}

// --- The save and the session ---------------------------------------------------

DataService* Store() {
    auto* store = shell::GameSession::Current().Find<PlayerManager>();
    return store && store->ds && store->ds->_connection ? store->ds.get() : nullptr;
}

std::string UserId() {
    auto* store = shell::GameSession::Current().Find<PlayerManager>();
    if (!store) return "";
    if (!store->_playerSaveLoginDBModel) store->_playerSaveLoginDBModel = store->GetPlayerSaveLoginDBModel();
    const auto& id = store->_playerSaveLoginDBModel->userId;
    return id ? *id : "";
}

int LocalStage() {
    auto* store = shell::GameSession::Current().Find<PlayerManager>();
    return store && store->_playerdata ? store->_playerdata->GetUserStage() : 0;
}

// The save whose writes a pull holds; its connection answers every write with
// an error until the store is opened again.
std::weak_ptr<DataService> gHeld;

void SetQueryOnly(DataService& ds, bool on) {
    ds._connection->ExecuteScript(on ? "PRAGMA query_only = 1;" : "PRAGMA query_only = 0;");
}

void HoldWrites() {
    auto* store = shell::GameSession::Current().Find<PlayerManager>();
    if (!store || !store->ds || !store->ds->_connection) return;
    SetQueryOnly(*store->ds, true);
    gHeld = store->ds;
    Log::Info("[PullAllData] The save takes no other writes until the restart");
}

void ReleaseWrites() {
    if (auto held = gHeld.lock(); held && held->_connection) SetQueryOnly(*held, false);
    gHeld.reset();
}

// Tables on their way up, across every push of the run.
std::set<std::string>& InFlight() {
    static std::set<std::string> tables;
    return tables;
}

void ShowStatus(const engine::Ref<engine::ui::Text>& status, int count) {
    if (auto* t = status.get())
        t->text = "Loading " + std::to_string(count) + "/" + std::to_string(SyndataManager::kTableCount) + " tables...";
}

// How often a pull starts again when the cloud copy changes under it.
constexpr int kMaxPullRestarts = 3;

// --- The versions of a pull --------------------------------------------------------

// Where a pull's versions wait, inside the save, until the preferences hold them.
const std::string kPulledVersionsTable =
    "CREATE TABLE IF NOT EXISTS CloudPulledVersions (name TEXT PRIMARY KEY, ver INTEGER NOT NULL, crc TEXT NOT NULL);";

// Moves the versions a committed pull left in the save into the preferences
// (again, if a run stopped half-way: the values are the same).
void SettlePulledVersions(DataService& ds) {
    auto& conn = *ds._connection;
    try {
        if (!conn.TableExists("CloudPulledVersions")) return;
        bool any = false;
        {
            auto st = conn.Prepare("SELECT name, ver, crc FROM CloudPulledVersions");
            while (st->Step()) {
                const std::string name = st->ColumnText(0).value_or("");
                const int64_t ver = st->ColumnInt64(1);
                const std::string crc = st->ColumnText(2).value_or("");
                if (!CloudSaveLimits::IsValidVersion(ver)) continue;
                if (name == SyndataManager::kCopyKey) {
                    // The save now matches that copy of the cloud.
                    Prefs().SetInt(name, static_cast<int>(ver));
                    any = true;
                    continue;
                }
                if (!FindTable(name)) continue;
                Prefs().SetInt(VersionKey(name), static_cast<int>(ver));
                // The local table is the cloud's copy now: the next push sends it only after a change.
                if (!crc.empty()) Prefs().SetString(name, crc);
                any = true;
            }
        }
        if (!any) return;
        Prefs().Save();
        const bool held = !gHeld.expired();
        if (held) SetQueryOnly(ds, false);
        conn.Execute("DELETE FROM CloudPulledVersions");
        if (held) SetQueryOnly(ds, true);
    } catch (const std::exception& e) {
        Log::Error(std::string("[PullAllData] The pulled versions could not be settled: ") + e.what());
    }
}

void SettlePulledVersions() {
    if (DataService* ds = Store()) SettlePulledVersions(*ds);
}

// --- Push ----------------------------------------------------------------------

struct PushRun {
    SyndataManager::PushMode mode;
    SyndataManager::PushReport report;
    bool relogged = false;
    // The whole copy this push makes: its id, the cloud generation it is made
    // on, and the tables the server holds for it so far (with their checksums).
    std::string copy;
    int64_t base = 0;
    std::vector<std::pair<std::string, uint32_t>> staged;
};

struct Answer {
    bool done = false;
    KvrResponse response;
};

// Logs the device in again, once per run; true when the run may go on.
engine::Routine Relogin(PushRun* run, bool* ok) {
    *ok = false;
    if (run->relogged) co_return;
    run->relogged = true;
    auto done = std::make_shared<std::optional<bool>>();
    LoginController::SilentLogin([done](bool success) { *done = success; });
    co_await engine::WaitUntil([&] { return done->has_value(); });
    *ok = **done;
}

// What the cloud holds of a table: its version, and the generation of the
// whole copy (-1 when the server keeps none).
struct CloudState {
    std::optional<int> ver;
    int64_t copy = -1;
};

engine::Routine AskCloud(const char* key, PushRun* run, CloudState* out) {
    for (;;) {
        auto answer = std::make_shared<Answer>();
        KvrClientAPI::GetDataConfig(UserId(), key, [answer](const KvrResponse& r) {
            answer->response = r;
            answer->done = true;
        });
        co_await engine::WaitUntil([&] { return answer->done; });
        if (answer->response.expired) {
            bool ok = false;
            co_await Relogin(run, &ok);
            if (ok) continue;
            co_return;
        }
        DataResponse data;
        std::string error;
        if (answer->response.success && DataResponse::FromJson(answer->response.data, data, error)) {
            out->ver = data.ver;
            out->copy = data.copy;
        }
        co_return;
    }
}

// The generation a refused copy answer names (-1 when it names none).
int64_t RefusedGeneration(const KvrResponse& r) {
    DataResponse::CopyAnswer answer;
    std::string error;
    return DataResponse::CopyAnswer::FromJson(r.data, answer, error) ? answer.copy : -1;
}

// Sends one table of the run's copy up; the copy's commit moves its checksum
// and version. False (logged) when sending threw.
// (Kept out of the routines: no exception handling inside a coroutine.)
bool SendUpload(const std::string& userId, int stage, const std::string& key, const std::string& payload,
                const PushRun& run, const std::shared_ptr<Answer>& answer) {
    InFlight().insert(key);
    try {
        KvrClientAPI::UpdateCopyTable(userId, stage, key, payload, SyndataManager::GetDataVersion(key), run.copy,
                                      run.base, [answer, key](const KvrResponse& r) {
                                          InFlight().erase(key);
                                          Log::Info("[SaveGame2Server] Upload " + key +
                                                    " finished, server response: " + (r.success ? "True" : "False"));
                                          answer->response = r;
                                          answer->done = true;
                                      });
        return true;
    } catch (const std::exception& e) {
        InFlight().erase(key);
        Log::Error(std::string("[SaveGame2Server] Error: ") + e.what());
        return false;
    }
}

// The cloud copy is not the one this save was made on: another device
// pushed since. Sending again would be refused forever; the player chooses.
void StopForOtherCopy(PushRun* run, const std::string& what, int64_t cloud) {
    Log::Warning("[SaveGame2Server] " + what + " refused: the cloud holds a newer version (" + std::to_string(cloud) +
                 " against " + std::to_string(run->base) +
                 ") from another device -> push stopped, the player chooses the save.");
    run->report.cloudNewer = true;
    run->report.stopped = true;
}

// One table on its way to the cloud: its rows as read, then its payload.
struct PackWork {
    std::any rows;
    std::string payload;
    uint32_t crc = 0;
};

engine::Routine UploadTable(const TableOps* table, PushRun* run) {
    const std::string key = table->name;
    auto& report = run->report;
    if (InFlight().count(key)) {
        Log::Info("[SaveGame2Server] Table " + key + " is on its way up already -> not sent twice.");
        ++report.busy;
        co_return;
    }
    // On its way up from here: a push that starts while this one packs
    // does not send the table too. Until the upload is sent, this routine
    // takes the mark off again; then the upload's answer does.
    struct Claim {
        std::string key;
        bool handedOver = false;
        ~Claim() {
            if (!handedOver) InFlight().erase(key);
        }
    };
    InFlight().insert(key);
    Claim claim{key};
    DataService* ds = Store();
    if (!ds) {
        Log::Error("[GetTableData] SQLite connection is null.");
        ++report.failed;
        co_return;
    }
    // The rows are read on the frame; packing them (JSON, zlib and Base64
    // for every row, then the table) and the checksum run beside it.
    auto work = std::make_shared<PackWork>();
    size_t rows = 0;
    if (!table->read(*ds->_connection, work->rows, rows)) {
        ++report.failed;
        co_return;
    }
    if (rows == 0) {
        Log::Debug("[SaveGame2Server] Table " + key + " is empty -> nothing to save.");
        ++report.empty;
        co_return;
    }
    engine::Routine packing = engine::RunBeside([table, work] {
        work->payload = table->pack(work->rows);
        work->rows.reset();
        if (!work->payload.empty()) work->crc = Crc32::ComputeChecksum(work->payload);
    });
    co_await std::move(packing);
    if (work->payload.empty()) {
        Log::Warning("[SaveGame2Server] PackData for " + key + " is empty.");
        ++report.failed;
        co_return;
    }
    const std::string& payload = work->payload;
    const uint32_t crc = work->crc;
    if (run->mode == SyndataManager::PushMode::Changed && SyndataManager::StoredChecksum(key) == crc) {
        Log::Debug("[SaveGame2Server] Table " + key + " is nochange -> nothing to save.");
        ++report.unchanged;
        co_return;
    }
    if (run->mode == SyndataManager::PushMode::Everything) {
        // The local save replaces the cloud's: send a version above the cloud's.
        CloudState cloud;
        co_await AskCloud(table->name, run, &cloud);
        if (cloud.ver && *cloud.ver >= SyndataManager::GetDataVersion(key))
            SyndataManager::SetDataVersion(key, *cloud.ver + 1);
    }
    const std::string userId = UserId();
    const int stage = LocalStage();
    for (;;) {
        auto answer = std::make_shared<Answer>();
        if (!SendUpload(userId.empty() ? UserId() : userId, stage, key, payload, *run, answer)) {
            ++report.failed;
            co_return;
        }
        claim.handedOver = true;
        co_await engine::WaitUntil([&] { return answer->done; });
        if (answer->response.success) {
            run->staged.emplace_back(key, crc);
            report.bytes += payload.size();
            co_return;
        }
        if (answer->response.expired) {
            bool ok = false;
            co_await Relogin(run, &ok);
            if (ok) continue;
            Log::Error("[SaveGame2Server] The session stays expired -> push stopped at " + key + ".");
            report.stopped = true;
        } else if (const int64_t cloud = RefusedGeneration(answer->response); cloud >= 0 && cloud != run->base) {
            StopForOtherCopy(run, "Upload " + key, cloud);
        } else {
            Log::Warning("[SaveGame2Server] Upload " + key + " refused: " + answer->response.message +
                         " -> sent again by the next push.");
        }
        ++report.failed;
        co_return;
    }
}

// Writes the tables the run sent as one copy. Only a committed copy moves
// their checksums and versions and the generation this save matches; a copy
// left uncommitted (a refusal, a stop half-way) is sent again whole by the
// next push.
engine::Routine CommitStaged(PushRun* run) {
    auto& report = run->report;
    const int count = static_cast<int>(run->staged.size());
    if (count == 0) co_return;
    if (report.stopped || report.failed > 0) {
        Log::Warning("[SaveGame2Server] " + std::to_string(count) +
                     " table(s) sent, but not every changed table went up -> nothing written, all sent again "
                     "by the next push.");
        report.failed += count;
        co_return;
    }
    std::vector<std::string> names;
    for (const auto& entry : run->staged) names.push_back(entry.first);
    for (;;) {
        auto answer = std::make_shared<Answer>();
        KvrClientAPI::CommitCopy(UserId(), run->copy, run->base, names,
                                 run->mode == SyndataManager::PushMode::Everything, [answer](const KvrResponse& r) {
                                     answer->response = r;
                                     answer->done = true;
                                 });
        co_await engine::WaitUntil([&] { return answer->done; });
        const KvrResponse& r = answer->response;
        DataResponse::CopyAnswer committed;
        std::string error;
        if (r.success && DataResponse::CopyAnswer::FromJson(r.data, committed, error) && committed.copy > run->base &&
            committed.copy <= CloudSaveLimits::kMaxVersion) {
            for (const auto& [key, crc] : run->staged) CommitUpload(key, crc);
            Prefs().SetInt(SyndataManager::kCopyKey, static_cast<int>(committed.copy));
            Prefs().Save();
            report.sent += count;
            Log::Info("[SaveGame2Server] Copy " + std::to_string(committed.copy) +
                      " written: " + std::to_string(count) + " table(s).");
            co_return;
        }
        if (r.expired) {
            bool ok = false;
            co_await Relogin(run, &ok);
            if (ok) continue;
            Log::Error("[SaveGame2Server] The session stays expired -> the copy is sent again by the next push.");
            report.stopped = true;
        } else if (const int64_t cloud = RefusedGeneration(r); !r.success && cloud >= 0 && cloud != run->base) {
            StopForOtherCopy(run, "The copy", cloud);
        } else {
            Log::Warning("[SaveGame2Server] The copy was not written: " +
                         (r.success ? std::string("unreadable answer") : r.message) +
                         " -> sent again by the next push.");
        }
        report.failed += count;
        co_return;
    }
}

// A new copy's id: 32 hex digits from the secure random source.
std::string NewCopyId() {
    uint8_t bytes[16];
    if (!engine::SecureRandomBytes(bytes, sizeof bytes)) return {};
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (uint8_t b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

// The generation of the cloud copy this save matches.
int64_t LocalGeneration() {
    const int g = Prefs().GetInt(SyndataManager::kCopyKey, 0);
    return CloudSaveLimits::IsValidVersion(g) ? g : 0;
}

// Pushes of this run that are going (one at a time writes a copy).
int gPushesRunning = 0;

struct PushClaim {
    PushClaim() { ++gPushesRunning; }
    ~PushClaim() { --gPushesRunning; }
    PushClaim(const PushClaim&) = delete;
    PushClaim& operator=(const PushClaim&) = delete;
};

// --- Pull ----------------------------------------------------------------------

struct Download {
    bool done = false;
    bool late = false;  // the pull stopped waiting: the answer is dropped
    KvrResponse response;
};

// Asks for one table; a request that cannot be sent counts as answered "no".
void SendDownload(const std::string& name, const std::shared_ptr<Download>& download) {
    try {
        KvrClientAPI::GetDataConfig(UserId(), name, [download](const KvrResponse& r) {
            if (download->late) return;  // the pull gave up on it
            download->response = r;
            download->done = true;
        });
    } catch (const std::exception& e) {
        Log::Error("[PullAllData] Exception in callback (" + name + "): " + e.what());
        download->response.success = false;
        download->done = true;
    }
}

// Decodes one downloaded table (nothing to do for an empty payload).
// Touches nothing but its arguments: it runs beside the frame.
bool DecodeTableQuietly(size_t i, std::string_view payload, size_t& budget, std::any& out, std::string& reason) {
    if (payload.empty()) return true;  // the cloud holds nothing: the local table stays
    try {
        out = Tables()[i].decode(payload, budget);
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
}

void LogDecodeFailure(size_t i, const std::string& reason) {
    Log::Error(std::string("[PullAllData] Error saving ") + Tables()[i].name + ": " + reason +
               "; the local save stays as it was");
}

bool DecodeTable(size_t i, std::string_view payload, size_t& budget, std::any& out, std::string& reason) {
    if (DecodeTableQuietly(i, payload, budget, out, reason)) return true;
    LogDecodeFailure(i, reason);
    return false;
}

// One downloaded table on its way in: the answer's data as it came, then
// what it reads as, and its rows. The pull's unpacking budget goes with it.
struct PullWork {
    size_t index = 0;
    std::string answer;
    DataResponse data;
    bool readable = false;
    std::string error;  // why the answer does not read
    bool decoded = false;
    std::string reason;  // why the payload does not decode
    std::any rows;
    size_t budget = 0;
};

// Reads the answer and decodes its payload (beside the frame).
void ReadDownload(PullWork& w) {
    try {
        w.readable = DataResponse::FromJson(w.answer, w.data, w.error);
    } catch (const std::exception& e) {
        w.readable = false;
        w.error = e.what();
    }
    std::string().swap(w.answer);
    if (w.readable) w.decoded = DecodeTableQuietly(w.index, w.data.key_data, w.budget, w.rows, w.reason);
}

// Writes the decoded tables into the save in one transaction, a number of
// rows at a time, then records their versions: the pull spreads the rows
// over frames, a direct apply writes them at once. While a pull holds the
// save, its writes are let through only inside a step, so nothing else
// lands in the transaction between the steps; a writer dropped half-way
// rolls everything back.
class PulledWriter {
public:
    PulledWriter(const std::array<std::any, SyndataManager::kTableCount>& decoded,
                 const std::array<std::string, SyndataManager::kTableCount>& payloads,
                 const std::array<int, SyndataManager::kTableCount>& versions, int64_t copy)
        : decoded_(decoded), payloads_(payloads), versions_(versions), copy_(copy) {}
    ~PulledWriter() {
        if (!tx_) return;
        try {
            tx_.reset();  // rolls back
        } catch (...) {}
        ReleaseWrites();
    }
    PulledWriter(const PulledWriter&) = delete;
    PulledWriter& operator=(const PulledWriter&) = delete;

    // Opens the transaction; false (the report says why) when it cannot.
    bool Begin() {
        auto* store = shell::GameSession::Current().Find<PlayerManager>();
        if (!store || !store->ds || !store->ds->_connection) return Fail("", "the save is not open");
        ds_ = store->ds;
        held_ = !gHeld.expired();
        try {
            tx_ = std::make_unique<engine::SqliteTransaction>(*ds_->_connection);
        } catch (const std::exception& e) {
            return Fail("", e.what());
        }
        return true;
    }

    // Writes up to `rows` rows; false once it failed. done() tells when
    // every table is in and the transaction committed.
    bool Step(size_t rows) {
        if (!tx_) return false;
        auto& conn = *ds_->_connection;
        const auto& tables = Tables();
        try {
            if (held_) SetQueryOnly(*ds_, false);
            while (table_ < SyndataManager::kTableCount && rows > 0) {
                if (!decoded_[table_].has_value()) {
                    ++table_;
                    continue;
                }
                const size_t count = tables[table_].count(decoded_[table_]);
                const size_t to = count - row_ <= rows ? count : row_ + rows;
                tables[table_].write(conn, decoded_[table_], row_, to);
                rows -= std::min(rows, to - row_);
                row_ = to;
                if (row_ < count) break;
                ++report_.replaced;
                OnlineServices::Get().tableApplied(tables[table_].name);
                ++table_;
                row_ = 0;
            }
            if (table_ == SyndataManager::kTableCount) Commit(conn);
            if (held_) SetQueryOnly(*ds_, true);
        } catch (const std::exception& e) {
            report_.replaced = 0;
            tx_.reset();
            if (held_) {
                try {
                    SetQueryOnly(*ds_, true);
                } catch (...) {}
            }
            return Fail("", e.what());
        }
        return true;
    }

    bool done() const { return done_; }
    SyndataManager::PullReport& report() { return report_; }

private:
    void Commit(SqliteConnection& conn) {
        // The versions (and checksums) go into the same transaction: a
        // game stopped before the preferences are saved finds them there
        // at its next start.
        conn.ExecuteScript(kPulledVersionsTable);
        conn.Execute("DELETE FROM CloudPulledVersions");
        for (size_t i = 0; i < SyndataManager::kTableCount; ++i) {
            const std::string crc =
                payloads_[i].empty() ? std::string() : std::to_string(Crc32::ComputeChecksum(payloads_[i]));
            conn.Execute("INSERT INTO CloudPulledVersions (name, ver, crc) VALUES (?, ?, ?)",
                         std::string(Tables()[i].name), versions_[i], crc);
        }
        // And the generation of the cloud copy the tables came from.
        if (CloudSaveLimits::IsValidVersion(copy_))
            conn.Execute("INSERT INTO CloudPulledVersions (name, ver, crc) VALUES (?, ?, '')",
                         std::string(SyndataManager::kCopyKey), copy_);
        tx_->Commit();
        tx_.reset();
        SettlePulledVersions(*ds_);
        report_.applied = true;
        done_ = true;
        Log::Info("[PullAllData] The cloud save replaced " + std::to_string(report_.replaced) + " tables");
    }

    bool Fail(const std::string& table, const std::string& reason) {
        report_.failedTable = table;
        report_.reason = reason;
        ReleaseWrites();
        Log::Error("[PullAllData] Error saving " + table + ": " + reason + "; the local save stays as it was");
        return false;
    }

    const std::array<std::any, SyndataManager::kTableCount>& decoded_;
    const std::array<std::string, SyndataManager::kTableCount>& payloads_;
    const std::array<int, SyndataManager::kTableCount>& versions_;
    int64_t copy_;
    std::shared_ptr<DataService> ds_;  // kept open while the transaction is
    std::unique_ptr<engine::SqliteTransaction> tx_;
    bool held_ = false;
    size_t table_ = 0;
    size_t row_ = 0;
    bool done_ = false;
    SyndataManager::PullReport report_;
};

// The rows a pull writes per frame.
constexpr size_t kPulledRowsPerFrame = 1000;

// Writes the decoded tables in one transaction at once, then records their versions.
SyndataManager::PullReport WriteDecoded(const std::array<std::any, SyndataManager::kTableCount>& decoded,
                                        const std::array<std::string, SyndataManager::kTableCount>& payloads,
                                        const std::array<int, SyndataManager::kTableCount>& versions, int64_t copy) {
    PulledWriter writer(decoded, payloads, versions, copy);
    if (writer.Begin()) writer.Step(std::numeric_limits<size_t>::max());
    return writer.report();
}

// --- The runner of the pushes made between screens ---------------------------------

engine::RoutineHandle gBackgroundPush;
// Told once the running background push has ended.
std::function<void()> gPushDone;
// What the last background push that ended did.
SyndataManager::PushReport gLastReport;

// Carries the background pushes across scene changes, and tells whoever
// started one when it has ended.
class CloudSaveRunner : public engine::Component {
protected:
    void Update() override {
        if (!gPushDone || gBackgroundPush.IsRunning()) return;
        auto done = std::move(gPushDone);
        gPushDone = nullptr;
        done();
    }
};

engine::Ref<CloudSaveRunner> gRunner;

}  // namespace

const std::array<const char*, SyndataManager::kTableCount> SyndataManager::All_TABLE = {
    "PlayerDataModel", "MainHeroesDBModel", "AllyHeroesDBModel", "ItemsDBModel",   "CastleDBModel",   "CraftDBModel",
    "PlayerQuestData", "GameStageDBModel",  "ZoneDBModel",       "GamePropertyDB", "GameStatsDBModel"};

SyndataManager::Pacing& SyndataManager::pacing() {
    static Pacing values;
    return values;
}

bool SyndataManager::IsSyncedTable(std::string_view name) { return FindTable(name) != nullptr; }

std::string SyndataManager::CheckPayload(std::string_view table, std::string_view payload) {
    const TableOps* ops = FindTable(table);
    if (!ops) return "not a synchronised table";
    if (payload.empty()) return "no rows";
    size_t budget = CloudSaveLimits::kPullUnpackBudget;
    try {
        ops->decode(payload, budget);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string SyndataManager::PackRecords(const std::vector<std::string>& records) {
    if (records.empty()) return {};
    std::string text;
    size_t size = 0;
    for (const auto& r : records) size += r.size() + 1;
    text.reserve(size);
    for (const auto& r : records) {
        text += r;
        text += '#';
    }
    return Toolbox::Base64ZipEncodeString(text);
}

std::vector<std::string> SyndataManager::SplitRecords(std::string_view value, size_t* budget) {
    const size_t limit =
        budget ? std::min(*budget, ZipDataToolbox::kCloudPayloadLimit) : ZipDataToolbox::kCloudPayloadLimit;
    const std::string text = Toolbox::Base64ZipDecodeString(value, limit);
    if (budget) *budget -= std::min(*budget, text.size());
    std::vector<std::string> records;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t hash = text.find('#', start);
        if (hash == std::string::npos) {
            if (start < text.size()) records.push_back(text.substr(start));
            break;
        }
        records.push_back(text.substr(start, hash - start));
        start = hash + 1;
    }
    return records;
}

std::optional<std::string> SyndataManager::PackTable(std::string_view table) {
    const TableOps* ops = FindTable(table);
    DataService* ds = Store();
    if (!ops) return std::nullopt;
    if (!ds) {
        Log::Error("[GetTableData] SQLite connection is null.");
        return std::nullopt;
    }
    std::any rows;
    size_t count = 0;
    if (!ops->read(*ds->_connection, rows, count)) return std::nullopt;
    return count == 0 ? std::string() : ops->pack(rows);
}

std::vector<std::any> SyndataManager::UnpackDataServer(std::string_view key, std::string_view value) {
    const TableOps* ops = FindTable(key);
    if (!ops || value.empty()) return {};
    const std::string k(key);
    Log::Debug("Checkpoint ==> CheckDataTable => UnpackDataServer => " + k + " start");
    try {
        auto rows = ops->loose(value);
        Log::Debug("Checkpoint ==> CheckDataTable => UnpackDataServer => " + k + " start 2");
        Log::Debug("Checkpoint ==> CheckDataTable => UnpackDataServer => " + k + " end");
        return rows;
    } catch (const std::exception& e) {
        Log::Error("[UnpackDataServer] " + k + ": " + e.what());
        return {};
    }
}

int SyndataManager::GetDataVersion(std::string_view key) {
    // A stored value out of range (an older damaged copy) counts as no version.
    const int v = Prefs().GetInt(VersionKey(key), 0);
    return CloudSaveLimits::IsValidVersion(v) ? v : 0;
}

std::string SyndataManager::CheckDownload(const DataResponse& answer, std::string_view table) {
    if (answer.key_name != table) return "it names the table '" + KvrHttpClient::Shorten(answer.key_name) + "'";
    const std::string user = UserId();
    if (user.empty() || std::to_string(answer.userId) != user) return "it is for another user";
    if (!CloudSaveLimits::IsValidVersion(answer.ver))
        return "version " + std::to_string(answer.ver) + " is out of range";
    return {};
}

void SyndataManager::SetDataVersion(std::string_view key, int version) {
    Prefs().SetInt(VersionKey(key), version);
    Prefs().Save();
}

void SyndataManager::IncreaseDataVersion(std::string_view key) {
    SetDataVersion(key, CloudSaveLimits::NextVersion(GetDataVersion(key)));
}

uint32_t SyndataManager::StoredChecksum(std::string_view key) {
    return engine::text::ParseWhole<uint32_t>(Prefs().GetString(key, "0")).value_or(0);
}

engine::Routine SyndataManager::PushAllData(engine::Ref<engine::ui::Text> status,
                                            std::function<void(const PushReport&)> completion, PushMode mode) {
    auto run = std::make_shared<PushRun>();
    run->mode = mode;
    if (gPushesRunning > 0 && mode == PushMode::Changed) {
        // The push that runs reads each table when it reaches it; what
        // changed behind it goes up with the next push.
        Log::Info("[SaveGame2Server] Another push is on its way -> this one sends nothing.");
        run->report.busy = static_cast<int>(kTableCount);
        ShowStatus(status, static_cast<int>(kTableCount));
        if (completion) completion(run->report);
        co_return;
    }
    // Keeping the local save waits for the push that runs.
    if (gPushesRunning > 0) co_await engine::WaitUntil([] { return gPushesRunning == 0; });
    PushClaim claim;
    // Writes queued this frame land at its end: read the tables after them.
    co_await engine::NextFrame();
    SettlePulledVersions();
    run->copy = NewCopyId();
    run->base = LocalGeneration();
    if (mode == PushMode::Everything) {
        // The local save replaces whatever copy the cloud holds now.
        CloudState cloud;
        co_await AskCloud(All_TABLE[0], run.get(), &cloud);
        if (cloud.copy >= 0) run->base = cloud.copy;
    }
    int count = 0;
    for (const TableOps& table : Tables()) {
        if (!run->report.stopped) co_await UploadTable(&table, run.get());
        ShowStatus(status, ++count);
        co_await engine::EndOfFrame();
    }
    co_await CommitStaged(run.get());
    if (completion) completion(run->report);
}

engine::Routine SyndataManager::PullAllData(engine::Ref<engine::ui::Slider> progress,
                                            engine::Ref<engine::ui::Text> status,
                                            std::function<void(const PullReport&)> completion) {
    Log::Debug("Checkpoint ==> PullAllData => start");
    SettlePulledVersions();
    HoldWrites();
    PullReport report;
    std::array<std::string, kTableCount> payloads;
    std::array<int, kTableCount> versions{};
    std::array<std::any, kTableCount> decoded;
    size_t budget = CloudSaveLimits::kPullUnpackBudget;
    auto run = std::make_shared<PushRun>();  // for the one silent login
    int64_t pulledCopy = -1;
    int restarts = 0;
    bool complete = true;
    size_t i = 0;
    while (i < kTableCount && complete) {
        const std::string name = All_TABLE[i];
        Log::Info("[SaveRemoteData2Local] Start pulling " + name);
        auto download = std::make_shared<Download>();
        SendDownload(name, download);
        const auto start = std::chrono::steady_clock::now();
        const auto limit = std::chrono::duration<double>(pacing().timeout);
        co_await engine::WaitUntil([&] { return download->done || std::chrono::steady_clock::now() - start > limit; });
        if (!download->done) {
            download->late = true;
            Log::Warning("[PullAllData] Timeout fetching table: " + name);
            report.failedTable = name;
            report.reason = "no answer in time";
            complete = false;
            break;
        }
        const KvrResponse& r = download->response;
        if (r.expired) {
            bool ok = false;
            co_await Relogin(run.get(), &ok);
            if (ok) continue;  // the same table again, under the new session
        }
        if (!r.success) {
            Log::Warning("[PullAllData] Failed to get table: " + name);
            report.failedTable = name;
            report.reason = r.message.empty() ? "refused" : r.message;
            complete = false;
            break;
        }
        // The answer is read and its payload decoded beside the frame;
        // the tables are written only once all came.
        auto work = std::make_shared<PullWork>();
        work->index = i;
        work->answer = std::move(download->response.data);
        work->budget = budget;
        engine::Routine reading = engine::RunBeside([work] { ReadDownload(*work); });
        co_await std::move(reading);
        if (!work->readable) {
            Log::Error("PullAllData ==> " + name + " Callback: " + work->error);
            report.failedTable = name;
            report.reason = "unreadable answer";
            complete = false;
            break;
        }
        if (std::string why = CheckDownload(work->data, name); !why.empty()) {
            Log::Error("[PullAllData] The answer for " + name + " is refused: " + why +
                       "; the local save stays as it was");
            report.failedTable = name;
            report.reason = why;
            complete = false;
            break;
        }
        if (i == 0) {
            pulledCopy = work->data.copy;
        } else if (work->data.copy != pulledCopy) {
            // Another device wrote a copy while this one was read: start
            // again, so that what is applied is one whole copy.
            if (++restarts > kMaxPullRestarts) {
                Log::Error("[PullAllData] The cloud copy kept changing during the pull");
                report.failedTable = name;
                report.reason = "the cloud copy kept changing";
                complete = false;
                break;
            }
            Log::Warning("[PullAllData] The cloud copy changed during the pull (" + std::to_string(pulledCopy) +
                         " -> " + std::to_string(work->data.copy) + ") -> pulling again from the first table");
            payloads = {};
            versions = {};
            decoded = {};
            budget = CloudSaveLimits::kPullUnpackBudget;
            report.bytes = 0;
            i = 0;
            continue;
        }
        payloads[i] = std::move(work->data.key_data);
        versions[i] = work->data.ver;
        report.bytes += payloads[i].size();
        if (!work->decoded) {
            LogDecodeFailure(i, work->reason);
            report.failedTable = name;
            report.reason = work->reason;
            complete = false;
            break;
        }
        decoded[i] = std::move(work->rows);
        budget = work->budget;
        Log::Info("[SaveRemoteData2Local] Finished " + name);
        co_await engine::WaitSeconds(pacing().afterTable);
        ShowStatus(status, static_cast<int>(i + 1));
        if (auto* bar = progress.get()) bar->SetValue(static_cast<float>(i + 1) / static_cast<float>(kTableCount));
        co_await engine::WaitSeconds(pacing().afterStep);
        ++i;
    }
    if (complete) {
        // One transaction, its rows spread over frames.
        auto writer = std::make_unique<PulledWriter>(decoded, payloads, versions, pulledCopy);
        bool ok = writer->Begin();
        while (ok && !writer->done()) {
            ok = writer->Step(kPulledRowsPerFrame);
            if (ok && !writer->done()) co_await engine::NextFrame();
        }
        PullReport applied = std::move(writer->report());
        applied.bytes = report.bytes;
        report = std::move(applied);
    } else {
        ReleaseWrites();
        Log::Error("[PullAllData] Nothing applied: " + report.failedTable + " (" + report.reason +
                   "); the local save stays as it was");
    }
    Log::Debug("Checkpoint ==> PullAllData => start 2");
    if (completion) completion(report);
    Log::Debug("Checkpoint ==> PullAllData => end");
}

SyndataManager::PullReport SyndataManager::ApplyPulledTables(const std::array<std::string, kTableCount>& payloads,
                                                             const std::array<int, kTableCount>& versions) {
    std::array<std::any, kTableCount> decoded;
    size_t budget = CloudSaveLimits::kPullUnpackBudget;
    for (size_t i = 0; i < kTableCount; ++i) {
        std::string reason;
        if (!CloudSaveLimits::IsValidVersion(versions[i]))
            reason = "version " + std::to_string(versions[i]) + " is out of range";
        if (!reason.empty() || !DecodeTable(i, payloads[i], budget, decoded[i], reason)) {
            ReleaseWrites();
            PullReport report;
            report.failedTable = All_TABLE[i];
            report.reason = reason;
            return report;
        }
    }
    return WriteDecoded(decoded, payloads, versions, -1);
}

bool SyndataManager::PushChangedTables(std::function<void()> done) {
    if (gBackgroundPush.IsRunning() || WritesHeld()) return false;
    CloudSaveRunner* runner = gRunner.get();
    if (!runner) {
        if (!engine::Engine::Current()) return false;
        engine::GameObject* go = engine::GameObject::Create("CloudSaveRunner");
        engine::DontDestroyOnLoad(go);
        runner = go->AddComponent<CloudSaveRunner>();
        gRunner = engine::Ref<CloudSaveRunner>(runner);
    }
    gBackgroundPush = runner->StartCoroutine(PushAllData(nullptr, [](const PushReport& report) {
        gLastReport = report;
        if (report.cloudNewer) OnlineServices::Get().cloudSaveNewer();
    }));
    if (gBackgroundPush.IsRunning()) gPushDone = std::move(done);
    return gBackgroundPush.IsRunning();
}

bool SyndataManager::BackgroundPushRunning() { return gBackgroundPush.IsRunning(); }

const SyndataManager::PushReport& SyndataManager::LastBackgroundReport() { return gLastReport; }

bool SyndataManager::WritesHeld() {
    auto held = gHeld.lock();
    if (!held) return false;
    auto* store = shell::GameSession::Current().Find<PlayerManager>();
    return store && store->ds == held;
}

}  // namespace quorvel::online
