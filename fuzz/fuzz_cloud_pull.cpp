// A whole pull applied to a scratch save, as a hostile server could answer
// it. The scratch save holds a small game; its eleven tables, packed, are the
// honest copy. The first byte picks a table, the next two a place in the
// decoded text of its first record; the rest of the input is written into
// that JSON text there, and the table is packed again. With the first byte's
// top bit set, the rest of the input is that table's payload as it stands.
// The pull either applies the whole copy or changes nothing: the save's
// tables are the same before and after a refused pull, and an applied one
// can always be put back by applying the honest copy again.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzQuiet.h"
#include "data/ItemsDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/Preferences.h"
#include "online/SyndataManager.h"
#include "shell/StringToolbox.h"

namespace {

using quorvel::online::SyndataManager;
using Toolbox = quorvel::shell::StringToolbox;
using Payloads = std::array<std::string, SyndataManager::kTableCount>;

struct Fixture {
    std::filesystem::path folder;
    Payloads honest;
    std::array<int, SyndataManager::kTableCount> versions{};
    std::vector<size_t> held;  // the tables the honest copy holds rows of

    Fixture() {
        char pattern[] = "/tmp/quorvel-fuzz-pull-XXXXXX";
        folder = ::mkdtemp(pattern);
        engine::DataFolder::Set(folder);
        auto* store = quorvel::data::PlayerManager::GetInstance();
        store->SetPlayerData(store->GetSavePlayerDataModel());
        auto& conn = *store->ds->_connection;
        quorvel::data::MainHeroesDBModel hero;
        hero.charID = 1;
        hero.level = 4;
        conn.Insert(hero);
        for (int i = 1; i <= 3; ++i) {
            quorvel::data::ItemsDBModel item;
            item.counterID = i;
            item.id = 1000 + i;
            item.numb = i;
            conn.Insert(item);
        }
        // A profile the game makes: on a stage of the first zone.
        store->_playerdata->zoneID = 1;
        store->_playerdata->stageID = 3;
        store->_playerdata->money = 5000;
        conn.Update(*store->_playerdata);  // now: the store's own saves wait for the end of a frame
        honest = Pack();
        for (size_t i = 0; i < honest.size(); ++i)
            if (!honest[i].empty()) held.push_back(i);
        versions.fill(3);
        // The honest copy itself must apply, or every run only tries refusals.
        if (!SyndataManager::ApplyPulledTables(honest, versions).applied || Pack() != honest) std::abort();
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static Payloads Pack() {
        Payloads out;
        for (size_t i = 0; i < SyndataManager::kTableCount; ++i)
            out[i] = SyndataManager::PackTable(SyndataManager::All_TABLE[i]).value_or("");
        return out;
    }
};

// The honest payload of one table with `bytes` written into its first record.
std::string Spliced(const std::string& payload, size_t at, std::string_view bytes) {
    std::vector<std::string> records;
    try {
        records = SyndataManager::SplitRecords(payload);
    } catch (...) {
        return payload;
    }
    if (records.empty()) return payload;
    std::string json = Toolbox::Base64ZipDecodeString(records[0]);
    json.insert(std::min(at, json.size()), bytes);
    records[0] = Toolbox::Base64ZipEncodeString(json);
    return SyndataManager::PackRecords(records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    if (size < 3) return 0;
    const size_t table = f.held[(data[0] & 0x7f) % f.held.size()];
    const size_t at = (static_cast<size_t>(data[1]) << 8) | data[2];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    Payloads payloads = f.honest;
    payloads[table] = (data[0] & 0x80) ? std::string(bytes) : Spliced(f.honest[table], at, bytes);

    const Payloads before = Fixture::Pack();
    const auto report = SyndataManager::ApplyPulledTables(payloads, f.versions);
    if (!report.applied) {
        if (Fixture::Pack() != before) std::abort();  // a refused pull changed the save
        return 0;
    }
    if (!SyndataManager::ApplyPulledTables(f.honest, f.versions).applied) std::abort();
    if (Fixture::Pack() != f.honest) std::abort();
    return 0;
}
