#pragma once
// Fills the tables that must never be empty (black market, castle, daily
// events, login session) with their default rows, only when they hold no row.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "data/EventDBModel.h"
#include "engine/Log.h"
#include "engine/sqlite/SqliteConnection.h"

namespace quorvel::data {

class DataServiceHelper {
public:
    // The default-row step, run at the end of the table creation.
    static void InitData(engine::SqliteConnection& connection);

    // When T's table is empty: inserts the row `createFunc` makes.
    template <class T>
    static void InsertIfEmpty(engine::SqliteConnection& conn, const std::function<T()>& createFunc) {
        const std::string& name = engine::SqliteSchemaOf<T>().name();
        if (conn.Count<T>() > 0) return;  // may throw: the caller's guard logs it
        try {
            T row = createFunc();
            conn.Insert(row);
            engine::Log::Info("Inserted " + name + " successfully.");
        } catch (const std::exception& e) {
            engine::Log::Error("Error inserting " + name + ": " + e.what());
        }
    }

    // When T's table is empty: inserts every row of `list` in one transaction.
    template <class T>
    static void InsertAllIfEmpty(engine::SqliteConnection& conn, std::vector<T> list) {
        const std::string& name = engine::SqliteSchemaOf<T>().name();
        if (conn.Count<T>() > 0) return;  // may throw: the caller's guard logs it
        try {
            conn.InsertAll(list);
            engine::Log::Info("Inserted list of " + name + " successfully.");
        } catch (const std::exception& e) {
            engine::Log::Error("Error inserting list of " + name + ": " + e.what());
        }
    }

    // The twelve default daily-event rows, new each call.
    static std::vector<EventDBModel> GetEventData();
};

}  // namespace quorvel::data
