#pragma once
// The row descriptor of one row type: the table's name and its columns in
// declaration order, each with its type, the member it maps to and its
// primary-key, auto-increment and unique marks. The SQL texts the mapping
// layer runs for the table are built once from it.
//
//   template <> const engine::SqliteTable<Hero>& engine::SqliteSchemaOf<Hero>() {
//       static const auto table = engine::SqliteTable<Hero>("Hero")
//           .Column("id", &Hero::id, engine::kPrimaryKey | engine::kAutoIncrement)
//           .Column("name", &Hero::name);
//       return table;
//   }
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/sqlite/SqliteStatement.h"

namespace engine {

enum class SqliteType { Integer, Real, Text };

// Column marks, combined with |.
enum SqliteMark : unsigned { kNoMark = 0, kPrimaryKey = 1, kAutoIncrement = 2, kUnique = 4 };
constexpr SqliteMark operator|(SqliteMark a, SqliteMark b) {
    return static_cast<SqliteMark>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// "name" quoted as an SQL identifier (inner quotes doubled).
inline std::string SqliteQuote(std::string_view name) {
    std::string out = "\"";
    for (char ch : name) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

inline const char* SqliteTypeName(SqliteType type) {
    switch (type) {
        case SqliteType::Integer: return "integer";
        case SqliteType::Real: return "float";
        case SqliteType::Text: return "varchar";
    }
    return "integer";
}

template <class T>
class SqliteTable {
public:
    using Member = std::variant<int T::*, int64_t T::*, double T::*, std::optional<std::string> T::*>;

    struct ColumnInfo {
        std::string name;
        SqliteType type;
        Member member;
        SqliteMark marks;
        // Made for the member's own type, so no code for the other kinds of
        // member is made for this row type.
        void (*bind)(SqliteStatement&, int, const T&, const Member&);
        void (*read)(const SqliteStatement&, int, T&, const Member&);
        bool primaryKey() const { return marks & kPrimaryKey; }
        bool autoIncrement() const { return marks & kAutoIncrement; }
        bool unique() const { return marks & kUnique; }
    };

    explicit SqliteTable(std::string name) : name_(std::move(name)) { Rebuild(); }

    SqliteTable& Column(std::string name, int T::*member, SqliteMark marks = kNoMark) {
        return Add(std::move(name), SqliteType::Integer, member, marks);
    }
    SqliteTable& Column(std::string name, int64_t T::*member, SqliteMark marks = kNoMark) {
        return Add(std::move(name), SqliteType::Integer, member, marks);
    }
    SqliteTable& Column(std::string name, double T::*member, SqliteMark marks = kNoMark) {
        return Add(std::move(name), SqliteType::Real, member, marks);
    }
    SqliteTable& Column(std::string name, std::optional<std::string> T::*member, SqliteMark marks = kNoMark) {
        return Add(std::move(name), SqliteType::Text, member, marks);
    }

    const std::string& name() const { return name_; }
    const std::vector<ColumnInfo>& columns() const { return columns_; }
    // Index of the primary-key column, or -1 when the table has none.
    int keyIndex() const { return key_; }
    bool hasAutoIncrementKey() const { return key_ >= 0 && columns_[static_cast<size_t>(key_)].autoIncrement(); }
    const ColumnInfo& keyColumn() const {
        if (key_ < 0) throw std::logic_error("table " + name_ + " has no primary key");
        return columns_[static_cast<size_t>(key_)];
    }

    // The column definition used by CREATE TABLE and ALTER TABLE ADD COLUMN.
    static std::string ColumnDefinition(const ColumnInfo& c, bool withKeyMarks) {
        std::string def = SqliteQuote(c.name) + " " + SqliteTypeName(c.type);
        if (withKeyMarks) {
            if (c.primaryKey()) def += " primary key";
            if (c.autoIncrement()) def += " autoincrement";
            if (c.primaryKey()) def += " not null";
            if (c.unique()) def += " unique";
        }
        return def;
    }

    // SQL texts.
    const std::string& createSql() const { return create_; }
    const std::string& selectAllSql() const { return selectAll_; }
    const std::string& selectFirstSql() const { return selectFirst_; }
    const std::string& selectByKeySql() const { return selectByKey_; }
    const std::string& insertSql() const { return insert_; }
    const std::string& insertOrReplaceSql() const { return insertOrReplace_; }
    const std::string& updateSql() const { return update_; }
    const std::string& deleteByKeySql() const { return deleteByKey_; }
    const std::string& deleteAllSql() const { return deleteAll_; }
    const std::string& dropSql() const { return drop_; }
    const std::string& countSql() const { return count_; }

    // Binds every column of `row` in declaration order from parameter 1,
    // leaving out the auto-increment key when `skipAutoKey` is set. Returns
    // the next free parameter number.
    int BindColumns(SqliteStatement& st, const T& row, bool skipAutoKey) const {
        int index = 1;
        for (const ColumnInfo& c : columns_) {
            if (skipAutoKey && c.autoIncrement()) continue;
            c.bind(st, index++, row, c.member);
        }
        return index;
    }
    // Binds the non-key columns in order, then the key (for UPDATE).
    void BindForUpdate(SqliteStatement& st, const T& row) const {
        int index = 1;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (static_cast<int>(i) == key_) continue;
            columns_[i].bind(st, index++, row, columns_[i].member);
        }
        const ColumnInfo& key = keyColumn();
        key.bind(st, index, row, key.member);
    }
    void BindKey(SqliteStatement& st, int index, const T& row) const {
        const ColumnInfo& key = keyColumn();
        key.bind(st, index, row, key.member);
    }

    // Reads the current result row (columns in declaration order) into a new row.
    T ReadRow(const SqliteStatement& st) const {
        T row = T();
        for (size_t i = 0; i < columns_.size(); ++i) columns_[i].read(st, static_cast<int>(i), row, columns_[i].member);
        return row;
    }

    // Sets an integer key column (the rowid the database assigned).
    void SetIntegerKey(T& row, int64_t value) const {
        std::visit(
            [&](auto m) {
                using M = std::remove_cvref_t<decltype(row.*m)>;
                if constexpr (std::is_same_v<M, int>) {
                    row.*m = static_cast<int>(value);
                } else if constexpr (std::is_same_v<M, int64_t>) {
                    row.*m = value;
                }
            },
            keyColumn().member);
    }

private:
    template <class M>
    SqliteTable& Add(std::string name, SqliteType type, M member, SqliteMark marks) {
        if (marks & kPrimaryKey) {
            if (key_ >= 0) throw std::logic_error("table " + name_ + " has two primary keys");
            key_ = static_cast<int>(columns_.size());
        }
        if ((marks & kAutoIncrement) && !((marks & kPrimaryKey) && type == SqliteType::Integer)) {
            throw std::logic_error("auto-increment needs an integer primary key: " + name);
        }
        using Value = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
        columns_.push_back(
            ColumnInfo{std::move(name), type, Member(member), marks, &BindMember<Value>, &ReadMember<Value>});
        Rebuild();
        return *this;
    }

    template <class V>
    static void BindMember(SqliteStatement& st, int index, const T& row, const Member& member) {
        st.Bind(index, row.*std::get<V T::*>(member));
    }

    template <class V>
    static void ReadMember(const SqliteStatement& st, int column, T& row, const Member& member) {
        V& out = row.*std::get<V T::*>(member);
        if constexpr (std::is_same_v<V, int>) {
            out = static_cast<int>(st.ColumnInt64(column));
        } else if constexpr (std::is_same_v<V, int64_t>) {
            out = st.ColumnInt64(column);
        } else if constexpr (std::is_same_v<V, double>) {
            out = st.ColumnDouble(column);
        } else {
            out = st.ColumnText(column);
        }
    }

    void Rebuild() {
        const std::string table = SqliteQuote(name_);
        std::string list, defs, placeholders, insertList, insertPlaceholders, sets;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const ColumnInfo& c = columns_[i];
            const std::string q = SqliteQuote(c.name);
            if (i) {
                list += ",";
                defs += ",";
                placeholders += ",";
            }
            list += q;
            defs += ColumnDefinition(c, true);
            placeholders += "?";
            if (!c.autoIncrement()) {
                if (!insertList.empty()) {
                    insertList += ",";
                    insertPlaceholders += ",";
                }
                insertList += q;
                insertPlaceholders += "?";
            }
            if (static_cast<int>(i) != key_) {
                if (!sets.empty()) sets += ",";
                sets += q + "=?";
            }
        }
        create_ = "CREATE TABLE IF NOT EXISTS " + table + "(" + defs + ")";
        selectAll_ = "SELECT " + list + " FROM " + table;
        selectFirst_ = selectAll_ + " LIMIT 1";
        insert_ = "INSERT INTO " + table + "(" + insertList + ") VALUES(" + insertPlaceholders + ")";
        if (insertList.empty()) insert_ = "INSERT INTO " + table + " DEFAULT VALUES";
        insertOrReplace_ = "INSERT OR REPLACE INTO " + table + "(" + list + ") VALUES(" + placeholders + ")";
        deleteAll_ = "DELETE FROM " + table;
        drop_ = "DROP TABLE IF EXISTS " + table;
        count_ = "SELECT count(*) FROM " + table;
        if (key_ >= 0) {
            const std::string keyName = SqliteQuote(columns_[static_cast<size_t>(key_)].name);
            selectByKey_ = selectAll_ + " WHERE " + keyName + "=? LIMIT 1";
            update_ = sets.empty() ? std::string() : "UPDATE " + table + " SET " + sets + " WHERE " + keyName + "=?";
            deleteByKey_ = "DELETE FROM " + table + " WHERE " + keyName + "=?";
        }
    }

    std::string name_;
    std::vector<ColumnInfo> columns_;
    int key_ = -1;
    std::string create_, selectAll_, selectFirst_, selectByKey_, insert_, insertOrReplace_, update_, deleteByKey_,
        deleteAll_, drop_, count_;
};

// The descriptor of row type T; each row type specializes it.
template <class T>
const SqliteTable<T>& SqliteSchemaOf();

}  // namespace engine
