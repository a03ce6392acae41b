// The game server store's reads: each on a read-only connection of its own,
// beside the writes, and always one commit's view.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerStore.h"
#include "support/Files.h"

namespace {

using quorvel::server::ServerStore;

// Both tables go into every commit, so either one can be checked against the generation.
const std::vector<std::string> kTables = {"PlayerDataModel", "GameStageDBModel"};

// The generation a stored table was committed in, from its "g<N>:" tag.
int64_t TagOf(const std::string& data) { return std::stoll(data.substr(1, data.find(':') - 1)); }

// One thread commits while three read. Each text carries the number of its own commit, so a read
// that mixes two commits betrays itself.
TEST(ServerStoreReads, ATableAndItsGenerationComeFromOneCommitWhileCopiesAreCommitted) {
    testsupport::TempFolder dir;
    ServerStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir.Path(), error)) << error;
    const int64_t user = store.EnsureAccount("wallet", "Player", "phone");
    for (const auto& t : kTables) ASSERT_TRUE(store.StageData(user, "first", t, "g1:" + t, 1, 0, 0));
    // The first copy is based on generation 0 and becomes generation 1, which is why its texts are
    // tagged g1.
    ASSERT_TRUE(store.CommitCopy(user, "first", 0, kTables, false).committed);

    constexpr int64_t kLast = 120;
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0}, backwards{0}, reads{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            // Kept per thread: generations may not go back within one reader, while nothing is
            // claimed about the order between readers.
            int64_t seen = 0;
            while (!done.load()) {
                const ServerStore::DataRead r = store.ReadData(user, kTables[0]);
                ++reads;
                // The missing-data test comes first, so TagOf is not called without a text.
                // "g12:PlayerDataModel" gives 12 and must match r.generation.
                if (!r.data || TagOf(r.data->keyData) != r.generation) ++mismatches;
                if (r.generation < seen) ++backwards;
                seen = r.generation;
            }
        });
    }
    // Copy g is staged and committed against generation g and produces g + 1. The last round, g =
    // 119, therefore leaves generation 120, which is kLast.
    for (int64_t g = 1; g < kLast; ++g) {
        const std::string copy = "copy" + std::to_string(g);
        for (const auto& t : kTables)
            ASSERT_TRUE(store.StageData(user, copy, t, "g" + std::to_string(g + 1) + ":" + t, 1, 0, g));
        ASSERT_TRUE(store.CommitCopy(user, copy, g, kTables, false).committed);
    }
    // Readers check the flag only between reads, so each finishes its current read before the
    // join. The counters are final after that.
    done = true;
    for (auto& t : readers) t.join();

    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(mismatches.load(), 0) << "a table read with another commit's generation";
    EXPECT_EQ(backwards.load(), 0) << "a read saw an older commit than the read before it";
    const ServerStore::DataRead last = store.ReadData(user, kTables[1]);
    ASSERT_TRUE(last.data);
    EXPECT_EQ(last.generation, kLast);
    EXPECT_EQ(last.data->keyData, "g" + std::to_string(kLast) + ":" + kTables[1]);
}

TEST(ServerStoreReads, AStoreOpenedAgainReadsTheNewFileAndAClosedStoreRefusesReads) {
    testsupport::TempFolder first, second;
    ServerStore store;
    std::string error;
    ASSERT_TRUE(store.Open(first.Path(), error)) << error;
    const int64_t user = store.EnsureAccount("first-wallet", "Player", "phone");
    ASSERT_TRUE(store.FindAccount(user));
    ASSERT_TRUE(store.FindAccount("first-wallet"));  // leaves a reader of the first file idle

    store.Close();
    // A closed store must throw even though an idle reader of the first file was left behind by
    // the look-ups above.
    EXPECT_THROW(store.FindAccount("first-wallet"), std::runtime_error);

    ASSERT_TRUE(store.Open(second.Path(), error)) << error;
    // An idle connection kept across Close and Open would still find the first file's wallet here.
    EXPECT_FALSE(store.FindAccount("first-wallet"));
    EXPECT_FALSE(store.GetData(user, kTables[0]));
    const int64_t other = store.EnsureAccount("second-wallet", "Player", "phone");
    ASSERT_TRUE(store.FindAccount("second-wallet"));
    EXPECT_EQ(store.FindAccount("second-wallet")->userId, other);
}

}  // namespace
