/*
 * Runs SqliteConnection against a database file in a temporary folder. Plain structs are tied to
 * tables by specializations of SqliteSchemaOf, which pair column names with member pointers; typed
 * calls such as Insert, Find and GetAll work from those pairs. A test creates its table first,
 * then checks rows, the returned row counts and the SqliteError raised on failure. Two of the
 * structs name the same table, which lets a test widen an existing one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/sqlite/SqliteConnection.h"
#include "support/Process.h"

namespace {

// The optional name can hold NULL. The other fields are plain numbers and have no state for a
// missing value.
struct Pet {
    int id{};
    std::optional<std::string> name;
    double weight{};
    int64_t born{};
};

struct Tag {
    std::optional<std::string> key;
    std::optional<std::string> value;
};

// The same table as Pet, as an older version of the game knew it.
struct OldPet {
    int id{};
    std::optional<std::string> name;
};

}  // namespace

// A specialization cannot be written inside an unnamed namespace that does not enclose engine, so
// that namespace is closed around these. They must also come before the first use of the schema.
template <>
const engine::SqliteTable<Pet>& engine::SqliteSchemaOf<Pet>() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto table =
        engine::SqliteTable<Pet>("Pet")
            .Column("id", &Pet::id, engine::kPrimaryKey | engine::kAutoIncrement | engine::kUnique)
            .Column("name", &Pet::name)
            .Column("weight", &Pet::weight)
            .Column("born", &Pet::born);
    return table;
}

template <>
const engine::SqliteTable<Tag>& engine::SqliteSchemaOf<Tag>() {
    static const auto table = engine::SqliteTable<Tag>("Tag")
                                  .Column("key", &Tag::key, engine::kPrimaryKey | engine::kUnique)
                                  .Column("value", &Tag::value);
    return table;
}

template <>
const engine::SqliteTable<OldPet>& engine::SqliteSchemaOf<OldPet>() {
    // Same table name as for Pet but without weight and born, so creating Pet later has two
    // columns to add.
    static const auto table = engine::SqliteTable<OldPet>("Pet")
                                  .Column("id", &OldPet::id, engine::kPrimaryKey | engine::kAutoIncrement)
                                  .Column("name", &OldPet::name);
    return table;
}

namespace {

class SqliteConnectionTest : public ::testing::Test {
protected:
    // Declared before db so that the folder is there when the file is opened. Members are
    // destroyed in reverse order, so the connection goes first and the folder after it.
    testsupport::TempFolder tmp;
    engine::SqliteConnection db{tmp / "test.sqlite"};
};

TEST_F(SqliteConnectionTest, CreatesColumnsInOrderWithTheirMarks) {
    EXPECT_EQ(db.CreateTable<Pet>(), engine::SqliteCreateResult::Created);
    EXPECT_EQ(db.TableColumns("Pet"), (std::vector<std::string>{"id", "name", "weight", "born"}));
    // pk is the column's place within the primary key, counted from 1; it is 0 for a column
    // outside the key.
    EXPECT_EQ(db.ExecuteScalar("SELECT pk FROM pragma_table_info('Pet') WHERE name='id'"), 1);
    // SQLite keeps the CREATE statement in sqlite_master, and LIKE ignores ASCII case, so either
    // spelling of the keyword matches.
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE name='Pet' AND sql LIKE '%autoincrement%'"),
              1);
    EXPECT_EQ(db.CreateTable<Pet>(), engine::SqliteCreateResult::Unchanged);
}

TEST_F(SqliteConnectionTest, AddsMissingColumnsAndKeepsRows) {
    db.CreateTable<OldPet>();
    OldPet old{0, "Rex"};
    db.Insert(old);
    EXPECT_EQ(db.CreateTable<Pet>(), engine::SqliteCreateResult::Migrated);
    EXPECT_EQ(db.TableColumns("Pet"), (std::vector<std::string>{"id", "name", "weight", "born"}));
    auto rows = db.GetAll<Pet>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Rex");
    // The row was stored before the column existed, and the missing value reads back as zero.
    EXPECT_EQ(rows[0].weight, 0.0);
}

TEST_F(SqliteConnectionTest, TextKeepsNullApartFromEmptyAndValuesAreNeverSql) {
    db.CreateTable<Tag>();
    // The "nul" value gives its length of 3, so text after a zero byte must survive. The "sql"
    // value would drop the table if it were pasted into the statement, hence the TableExists check
    // at the end.
    const std::vector<Tag> cases = {
        {"null", std::nullopt},          {"empty", ""},
        {"quote", "it's \"quoted\""},    {"sql", "x'); DROP TABLE Tag; --"},
        {"nul", std::string("a\0b", 3)},
    };
    // Each row is copied because the list is const and Insert may write a key back into its
    // argument.
    for (Tag t : cases) db.Insert(t);
    for (const Tag& t : cases) {
        auto back = db.Find<Tag>(*t.key);
        ASSERT_TRUE(back) << *t.key;
        EXPECT_EQ(back->value, t.value) << *t.key;
    }
    EXPECT_TRUE(db.TableExists("Tag"));
}

TEST_F(SqliteConnectionTest, AutoIncrementKeyIsAssignedAndWrittenBack) {
    db.CreateTable<Pet>();
    // Both start with id 7, which would clash if it were stored as given. Insert lets the database
    // choose and puts the new id into the struct.
    Pet a{7, "a", 1.5, 1}, b{7, "b", 2.5, 2};
    db.Insert(a);
    db.Insert(b);
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(db.Find<Pet>(b.id)->name, "b");
    EXPECT_EQ(db.Find<Pet>(a.id)->weight, 1.5);
    EXPECT_EQ(db.Find<Pet>(a.id)->born, 1);
}

TEST_F(SqliteConnectionTest, UpdateReportsChangedRows) {
    db.CreateTable<Tag>();
    Tag t{"k", "v"};
    db.Insert(t);
    t.value = "w";
    EXPECT_EQ(db.Update(t), 1);
    EXPECT_EQ(db.Find<Tag>(std::string("k"))->value, "w");
    Tag missing{"other", "x"};
    // An update of an unknown key changes no row and adds none, so the count stays at 1.
    EXPECT_EQ(db.Update(missing), 0);
    EXPECT_EQ(db.Count<Tag>(), 1);
}

TEST_F(SqliteConnectionTest, BatchedInsertLeavesNothingWhenOneRowClashes) {
    db.CreateTable<Tag>();
    // The third row repeats key "a" after two rows have gone in. The count of 0 at the end shows
    // that those two were taken back.
    std::vector<Tag> rows = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
    try {
        db.InsertAll(rows);
        FAIL() << "a clashing key must fail";
    } catch (const engine::SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(db.Count<Tag>(), 0);
}

TEST_F(SqliteConnectionTest, TransactionsNestAndRollBackOnError) {
    db.CreateTable<Tag>();
    // The inner commit is not final: the later throw undoes its two rows as well. The exception
    // reaches the caller with its own type.
    EXPECT_THROW(db.RunInTransaction([&] {
        std::vector<Tag> rows = {{"a", "1"}, {"b", "2"}};
        db.InsertAll(rows);  // an inner transaction, committed
        throw std::runtime_error("later failure");
    }),
                 std::runtime_error);
    EXPECT_EQ(db.Count<Tag>(), 0);

    // After the rollback the connection must still be able to open and commit a new transaction.
    db.RunInTransaction([&] {
        Tag t{"c", "3"};
        db.Insert(t);
    });
    EXPECT_EQ(db.Count<Tag>(), 1);
}

TEST_F(SqliteConnectionTest, ReplaceDeleteAndDrop) {
    db.CreateTable<Tag>();
    Tag t{"k", "1"};
    // With no such key yet this acts as an insert; the second call replaces that row, so the count
    // stays at 1.
    db.InsertOrReplace(t);
    t.value = "2";
    db.InsertOrReplace(t);
    EXPECT_EQ(db.Count<Tag>(), 1);
    EXPECT_EQ(db.First<Tag>()->value, "2");
    EXPECT_EQ(db.Delete(t), 1);
    EXPECT_EQ(db.Delete(t), 0);
    std::vector<Tag> rows = {{"a", "1"}, {"b", "2"}};
    db.InsertAll(rows);
    EXPECT_EQ(db.DeleteByKey<Tag>(std::string("a")), 1);
    // Returns the number of rows removed: two were inserted and one is already deleted, which
    // leaves 1.
    EXPECT_EQ(db.DeleteAll<Tag>(), 1);
    db.DropTable<Tag>();
    EXPECT_FALSE(db.TableExists("Tag"));
    try {
        db.GetAll<Tag>();
        FAIL();
    } catch (const engine::SqliteError& e) {
        EXPECT_EQ(std::string(e.what()), "no such table: Tag");
    }
}

TEST_F(SqliteConnectionTest, PlainStatementsBindEveryValue) {
    db.CreateTable<Tag>();
    // nullptr is bound as NULL, which the next line reads back as an empty optional.
    EXPECT_EQ(db.Execute("INSERT INTO Tag(key, value) VALUES(?, ?)", std::string("k"), nullptr), 1);
    EXPECT_FALSE(db.Find<Tag>(std::string("k"))->value);
    // Bound as a value, the text matches no key. Pasted into the SQL, its OR part would be true
    // for the stored row and give 1.
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM Tag WHERE key=?", std::string("k' OR '1'='1")), 0);
    auto rows = db.Query<Tag>("SELECT key, value FROM Tag WHERE key=?", std::string("k"));
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(SqliteConnectionTest, AClosedConnectionThrows) {
    db.CreateTable<Tag>();
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_THROW(db.GetAll<Tag>(), engine::SqliteError);
    Tag t{"k", "v"};
    EXPECT_THROW(db.Insert(t), engine::SqliteError);
}

}  // namespace
