/*
 * Seeds six tables with their starting rows, one guarded step per table. Each step hands a row
 * factory or a ready list to the insert templates, which count the table first and leave it alone
 * once it holds a row, so running the sequence again changes no existing data. The tables must
 * exist beforehand, since the count queries them. An error in one step is logged and the next step
 * still runs.
 */
#include "data/DataServiceHelper.h"

#include "data/BlackMarketDBModel.h"
#include "data/BonusPackDBModel.h"
#include "data/CastleDBModel.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "data/SpecialOfferDBModel.h"

namespace quorvel::data {

namespace {

// One default step: a failing emptiness test is logged like a failing table
// and does not keep the later defaults from being tried.
template <class F>
void Guarded(F&& step) {
    try {
        // The insert templates catch their own insert failures, so what arrives here is a throw
        // from their row count or from work done before they are called.
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CreateTable error: ") + e.what());
    }
}

}  // namespace

std::vector<EventDBModel> DataServiceHelper::GetEventData() {
    struct Def {
        int id, type, mainId, childId, value, prize, status, current;
    };
    // The first row starts with currentValue 390 against an eventValue of 300 and with eventStatus
    // 1; the other eleven start with both at 0.
    static constexpr Def kDefs[] = {
        {1, 0, 1, 1, 300, 1, 1, 390},  {2, 0, 1, 2, 1200, 26, 0, 0}, {3, 0, 1, 3, 3600, 17, 0, 0},
        {4, 0, 1, 4, 5400, 8, 0, 0},   {5, 3, 4, 1, 500, 25, 0, 0},  {6, 3, 4, 2, 2000, 2, 0, 0},
        {7, 3, 4, 3, 10000, 32, 0, 0}, {8, 3, 4, 4, 50000, 5, 0, 0}, {9, 4, 5, 1, 10, 26, 0, 0},
        {10, 4, 5, 2, 50, 3, 0, 0},    {11, 4, 5, 3, 200, 22, 0, 0}, {12, 4, 5, 4, 500, 20, 0, 0},
    };
    std::vector<EventDBModel> rows;
    for (const Def& d : kDefs) {
        EventDBModel row;
        row.id = d.id;
        row.eventType = d.type;
        row.eventMainId = d.mainId;
        row.eventChildId = d.childId;
        row.eventValue = d.value;
        row.eventPrize = d.prize;
        row.eventStatus = d.status;
        row.currentValue = d.current;
        rows.push_back(row);
    }
    return rows;
}

void DataServiceHelper::InitData(engine::SqliteConnection& connection) {
    Guarded([&] {
        // The factory runs only when the table is empty, so later starts do not build this row.
        InsertIfEmpty<BlackMarketDBModel>(connection, [] {
            BlackMarketDBModel row;
            row.id = 1;
            row.openTime = "3/23/2021 11:11:32 AM";
            row.numbOpen = 0;
            row.slotExpand = 8;
            row.numbReset = 0;
            row.listItemID = "49#19#40#105_1#66_1#41#43_1#123#70_1#144#127#110";
            return row;
        });
    });
    Guarded([&] {
        InsertIfEmpty<CastleDBModel>(connection, [] {
            CastleDBModel row;
            row.id = 1;
            row.level = 1;
            row.equip = 1;
            return row;
        });
    });
    Guarded([&] {
        auto events = GetEventData();  // built before the emptiness test
        InsertAllIfEmpty<EventDBModel>(connection, std::move(events));
    });
    Guarded([&] {
        // The starter-pack rotation (id 1) and the bonus-pack rotation.
        std::vector<BonusPackDBModel> rows(2);
        rows[0].id = 1;
        rows[0].packName = std::string("StartPack");
        rows[1].id = 2;
        rows[1].packName = std::string("BonusPack");
        // Both rows go in as one transaction, so a failure does not leave only the first. A table
        // that already holds just one of them is not topped up.
        InsertAllIfEmpty<BonusPackDBModel>(connection, std::move(rows));
    });
    Guarded([&] {
        InsertIfEmpty<SpecialOfferDBModel>(connection, [] {
            SpecialOfferDBModel row;
            row.id = 1;
            row.timeCreate = std::string();
            row.listItem = std::string();
            return row;
        });
    });
    Guarded([&] {
        InsertIfEmpty<PlayerSaveLoginDBModel>(connection, [] {
            PlayerSaveLoginDBModel row;
            row.id = 0;
            row.userName = "Quorvel Quorvel";
            row.login = 0;
            return row;
        });
    });
}

}  // namespace quorvel::data
