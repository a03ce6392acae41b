// simulate-campaign: plays every campaign level headless with the line-up the
// difficulty table expects of a player at that level, and writes the results
// as a table beside it.
//
// For each level the game is started once to make a fresh save, the save is
// given the table's line-up (the archer at the row's level and evolution with
// a bow of the zone's rarity, the castle level and its ally slots filled with
// the allies a player owns by then), and the level is played with auto
// attack and auto skill. Levels run side by side, each in its own data folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "CampaignLineUp.h"
#include "ContentTools.h"
#include "engine/DataFolder.h"
#include "engine/sqlite/SqliteConnection.h"

namespace quorvel::tools {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Thrown by the helpers below with a text meant for the user. RunSimulateCampaign catches it as
// std::exception, so errors from json, std::stoi and the filesystem take the same way out.
struct SimError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One row of the difficulty table. The defaults match the fallbacks used when the row is read, so
// a missing key means level 1 or no ally slots.
struct LevelRow {
    int level = 0, zone = 0, stage = 0;
    int heroLevel = 1, evolution = 1, castleLevel = 1, allySlots = 0;
};

// What WriteLineUp puts into a save. The bow defaults stay in force when the weapon list has no
// archer bow of the zone's rarity.
struct LineUp {
    int heroLevel = 1, evolution = 1, castleLevel = 1, bowId = 10, bowLevel = 1;
    std::vector<int> allies;  // ally ids in slot order
};

// `ran` becomes true only once a complete result line was parsed. Until then `error` says what
// went wrong and the numbers mean nothing. `castle` is a percentage, `seconds` the time the game
// logged.
struct Outcome {
    bool ran = false, win = false, timedOut = false;
    int stars = 0, castle = 0, coins = 0, kills = 0;
    double seconds = 0;
    std::string error;
};

struct Options {
    fs::path content, game, out;
    int from = 1, to = 100, jobs = 4, timeoutSeconds = 600;
    std::string mode = "easy";
};

// Both an unreadable file and broken JSON end in a SimError that names the path, because the
// parser's own message does not say which file it was reading.
json ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SimError("cannot read " + path.string());
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw SimError(path.string() + ": " + e.what());
    }
}

// The archer's bows by rarity, from the shipped weapon list (the first of each
// rarity, its upgrade cap beside it).
std::map<std::string, std::pair<int, int>> ArcherBows(const fs::path& content) {
    // Maps a rarity to the pair of item id and upgrade cap, which LineUpFor reads as `first` and
    // `second`.
    std::map<std::string, std::pair<int, int>> bows;
    const json weapons = ReadJson(content / "data" / "GameItemsWeapon.json");
    for (const auto& w : weapons.at("listItemModel")) {
        if (w.value("characterType", "") != "Archer") continue;
        const std::string rarity = w.value("gameItemType", "");
        // The count test keeps the first bow of a rarity. Without it a later bow in the list would
        // replace it, and the line-ups would change with the list's order.
        if (!bows.count(rarity)) bows[rarity] = {w.value("itemID", 0), w.value("maxLevelUpgrade", 1)};
    }
    return bows;
}

std::string ZoneRarity(int zone) {
    if (zone <= 2) return "Common";
    if (zone <= 5) return "Rare";
    if (zone <= 8) return "Epic";
    return "Legendary";
}

// Turns a table row into a concrete line-up. It reads no save and starts nothing, so the same
// table and weapon list give the same line-up.
LineUp LineUpFor(const LevelRow& row, const json& allyUnlocks, const std::map<std::string, std::pair<int, int>>& bows) {
    LineUp l;
    // A zero or negative value in the table is raised to 1, the lowest level written to a save.
    l.heroLevel = std::max(1, row.heroLevel);
    l.evolution = std::max(1, row.evolution);
    l.castleLevel = std::max(1, row.castleLevel);
    const auto bow = bows.find(ZoneRarity(row.zone));
    if (bow != bows.end()) {
        l.bowId = bow->second.first;
        // Integer half of the hero's level, held between 1 and the bow's cap: hero 1 gives 0 and
        // so 1, hero 25 gives 12, and with a cap of 10 hero 25 gives 10.
        l.bowLevel = std::clamp(l.heroLevel / 2, 1, bow->second.second);
    }
    const std::vector<int> owned = AlliesOwned(allyUnlocks, row.level, l.castleLevel);
    // Takes the owned allies from the front of the list. With 4 slots and 2 allies owned, two
    // slots stay empty.
    for (int i = 0; i < row.allySlots && i < static_cast<int>(owned.size()); ++i)
        l.allies.push_back(owned[static_cast<size_t>(i)]);
    return l;
}

// Runs the game with `args`, standard error to `log`; kills it after `timeout`.
// Returns the exit status, or -1 when it was killed for taking too long.
int RunGame(const fs::path& game, const std::vector<std::string>& args, const fs::path& log, int timeoutSeconds) {
    // `all` owns the characters that `argv` points into, so it must be complete before the
    // pointers are taken and must outlive execv. The closing null pointer is how execv finds the
    // end.
    std::vector<std::string> all = {game.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw SimError("cannot start " + game.string());
    if (pid == 0) {
        // From here to _exit runs in the child. Standard output goes to the log as well as
        // standard error, so the result line is found whichever stream the game prints it on.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_RDWR);
        if (fd >= 0) {
            dup2(fd, 2);
            dup2(fd, 1);
        }
        // Standard input comes from /dev/null, so the game cannot take keys from the terminal or
        // wait for them.
        if (null >= 0) dup2(null, 0);
        // SDL's dummy drivers let the game run on a machine with no display or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the parent's exit handlers and does not
        // flush output buffers the child inherited, which would print their text twice.
        _exit(127);
    }
    // The steady clock is not moved by changes to the system time, so the limit holds for the real
    // time passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // With WNOHANG, waitpid gives 0 while the game still runs. Death by a signal becomes 128
        // plus its number, 139 for signal 11, so -1 is left to mean the timeout alone.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child to be collected, since otherwise it would stay behind as
            // a zombie until this program ends.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A file that cannot be opened reads as empty text. ParseBattleOver then finds no result line, and
// the level is reported as not played.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the "Battle over: ..." line the game logs at the end of a level.
bool ParseBattleOver(const std::string& log, Outcome& o) {
    const size_t at = log.find("Battle over: ");
    if (at == std::string::npos) return false;
    // When the line has no newline, `find` gives npos and the length becomes huge. substr cuts it
    // to what is left, so a last line without an ending still works.
    const std::string line = log.substr(at, log.find('\n', at) - at);
    // One byte more than the 15 characters %15s may store, for the closing null. Both numbers must
    // change together.
    char result[16] = {};
    int zone = 0, stage = 0;
    double seconds = 0;
    // All eight fields must match. "Battle over: Win level 3-4 stars 2 castle 85% coins 120 kills
    // 40 time 61.5" gives 2 stars, castle 85 and 61.5 seconds. Zone and stage are read just to get
    // past them. A line that breaks off may fill some numbers, but `ran` stays false.
    if (std::sscanf(line.c_str(), "Battle over: %15s level %d-%d stars %d castle %d%% coins %d kills %d time %lf",
                    result, &zone, &stage, &o.stars, &o.castle, &o.coins, &o.kills, &seconds) != 8)
        return false;
    o.win = std::string(result) == "Win";
    o.seconds = seconds;
    o.ran = true;
    return true;
}

// Gives the fresh save in `dataDir` the line-up.
void WriteLineUp(const fs::path& dataDir, const LineUp& l) {
    // Opened without the create flag, so SQLite does not make an empty database where the save is
    // missing.
    engine::SqliteConnection db(dataDir / "gamedata2.sqlite", SQLITE_OPEN_READWRITE);
    engine::SqliteTransaction tx(db);
    // The key of the added bow row. The hero's itemWeapon below holds this number, not the bow's
    // item id. Deleting the key first keeps the insert from meeting a row that already has it.
    const int bowCounter = 900001;
    db.Execute("DELETE FROM ItemsDBModel WHERE counterID = ?", bowCounter);
    db.Execute("INSERT INTO ItemsDBModel (counterID, id, level, numb, equip) VALUES (?, ?, ?, 1, 1)", bowCounter,
               l.bowId, l.bowLevel);
    // Exactly one hero row must change. Any other count means the save lacks the archer, and the
    // level would be played with the wrong hero.
    if (db.Execute("UPDATE MainHeroesDBModel SET level = ?, evolutionLevel = ?, itemWeapon = ? WHERE charID = 1",
                   l.heroLevel, l.evolution, bowCounter) != 1)
        throw SimError("the fresh save has no archer");
    db.Execute("DELETE FROM AllyHeroesDBModel");
    // Zero marks an empty castle slot, which is why ally rows are numbered from 1.
    int slots[4] = {0, 0, 0, 0};
    // At most four allies fit, and further ones are dropped. Allies {5, 2} become rows 1 and 2 and
    // the slots {1, 2, 0, 0}, so ally 5 stands at left 1 and ally 2 at right 1.
    for (size_t i = 0; i < l.allies.size() && i < 4; ++i) {
        const int index = static_cast<int>(i) + 1;
        db.Execute(
            "INSERT INTO AllyHeroesDBModel (indexHero, charID, level, evolutionLevel, items, skillLevel, itemWeapon,"
            " itemArmor, itemArtifact, skill1Level, skill2Level, skill3Level) VALUES (?, ?, ?, ?, '', 1, 0, 0, 0, 1, "
            "1, 1)",
            index, l.allies[i], l.heroLevel, l.evolution);
        slots[i] = index;
    }
    // Slot order: left 1, right 1, left 2, right 2.
    if (db.Execute("UPDATE CastleDBModel SET level = ?, leftHero1 = ?, rightHero1 = ?, leftHero2 = ?, rightHero2 = ?",
                   l.castleLevel, slots[0], slots[1], slots[2], slots[3]) < 1)
        throw SimError("the fresh save has no castle row");
    // Reached only after both row checks passed, so a save that fails them is not committed half
    // changed.
    tx.Commit();
}

// Plays one level in its own copy of the fresh save. A failed copy, a failed save edit, a timeout
// and a missing result line come back as text in the outcome, so the report can still show the
// level.
Outcome PlayLevel(const Options& opt, const LevelRow& row, const LineUp& lineUp, const fs::path& seed,
                  const fs::path& work) {
    Outcome o;
    const fs::path dir = work / ("level-" + std::to_string(row.level));
    std::error_code ec;
    // Clears a folder left under the same name. Its error is not looked at, because the copy sets
    // `ec` anew and that result decides.
    fs::remove_all(dir, ec);
    fs::copy(seed, dir, fs::copy_options::recursive, ec);
    if (ec) {
        o.error = "cannot copy the fresh save: " + ec.message();
        return o;
    }
    try {
        WriteLineUp(dir, lineUp);
    } catch (const std::exception& e) {
        o.error = e.what();
        return o;
    }
    const fs::path log = dir / "battle.log";
    const std::string level = std::to_string(row.zone) + "-" + std::to_string(row.stage);
    // The seed is fixed for each level, so the line-up and the level make the difference and not
    // the seed.
    const int rc = RunGame(
        opt.game,
        {"--headless", "--seed", "1", "--play-level", level, "--mode", opt.mode, "--auto", "--data-dir", dir.string()},
        log, opt.timeoutSeconds);
    if (rc == -1) {
        o.timedOut = true;
        o.error = "no end within " + std::to_string(opt.timeoutSeconds) + " s";
        return o;
    }
    // The parsed line decides, not the exit status. A game that logged its result and then exited
    // with an error still counts as played, and the status appears just in the message.
    if (!ParseBattleOver(ReadText(log), o)) o.error = "no result line (exit " + std::to_string(rc) + ")";
    return o;
}

// Fixed number of decimals for the table: 61.54 with one digit gives "61.5". snprintf cuts text
// that would not fit the 32 bytes.
std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// The three vectors run in parallel: index i is the same level in each, so they must have equal
// length and order.
std::string Report(const Options& opt, const std::vector<LevelRow>& rows, const std::vector<LineUp>& lineUps,
                   const std::vector<Outcome>& outcomes) {
    std::ostringstream s;
    int wins = 0, played = 0, threeStars = 0;
    for (const auto& o : outcomes) {
        // Levels without a result count neither as won nor as played, so the summary may say 70 of
        // 98 when two runs broke off.
        if (!o.ran) continue;
        ++played;
        if (o.win) ++wins;
        if (o.win && o.stars == 3) ++threeStars;
    }
    s << "# Campaign simulation\n\n";
    s << "Every level played headless (`quorvel --play-level Z-S --mode " << opt.mode
      << " --auto --seed 1`) with the line-up `difficulty.json` expects at that level: the archer at the row's level "
         "and evolution with a bow of the zone's rarity at half its level, the castle level, and its ally slots "
         "filled with the allies owned by then at the hero's level. Made by `quorvel-tools simulate-campaign`; see "
         "README.md beside this file.\n\n";
    s << "Won " << wins << " of " << played << " levels played (" << threeStars << " with three stars).\n\n";
    s << "| level | hero | castle | allies | result | stars | castle HP | time (s) | kills | coins |\n";
    s << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const auto& l = lineUps[i];
        const auto& o = outcomes[i];
        std::string allies;
        // The space goes before each id but the first, so {3, 7} prints as "3 7".
        for (int a : l.allies) allies += (allies.empty() ? "" : " ") + std::to_string(a);
        s << "| " << r.zone << "-" << r.stage << " | " << l.heroLevel << " ★" << l.evolution << " | " << l.castleLevel
          << " | " << (allies.empty() ? "-" : allies) << " | ";
        // An unplayed level puts its error into the result cell and leaves the other five empty,
        // so the row keeps the table's ten columns.
        if (!o.ran)
            s << "not played: " << o.error << " | | | | | |\n";
        else
            s << (o.win ? "win" : "lose") << " | " << o.stars << " | " << o.castle << "% | " << Fixed(o.seconds, 1)
              << " | " << o.kills << " | " << o.coins << " |\n";
    }
    return s.str();
}

Options ParseOptions(const std::vector<std::string_view>& args) {
    Options opt;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string a(args[i]);
        // Moves `i` on to the value it returns, so the loop does not read that value as an
        // argument of its own. An option at the end of the line has none and throws.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw SimError(a + " needs a value");
            return std::string(args[++i]);
        };
        if (a == "--out") {
            opt.out = value();
        } else if (a == "--jobs") {
            // std::stoi throws on text that is no number. The caller catches that with the
            // SimErrors and returns 2, as for other bad options.
            opt.jobs = std::stoi(value());
        } else if (a == "--timeout") {
            opt.timeoutSeconds = std::stoi(value());
        } else if (a == "--mode") {
            opt.mode = value();
            if (opt.mode != "easy" && opt.mode != "normal" && opt.mode != "hard")
                throw SimError("unknown mode " + opt.mode);
        } else if (a == "--levels") {
            const std::string v = value();
            // Both numbers must be present and in order. "10-20" is accepted, while "5" fills one
            // field and is refused, as are "20-10" and "90-120".
            if (std::sscanf(v.c_str(), "%d-%d", &opt.from, &opt.to) != 2 || opt.from < 1 || opt.to > 100 ||
                opt.from > opt.to)
                throw SimError("--levels takes FROM-TO between 1 and 100, not " + v);
        } else if (!a.empty() && a[0] == '-') {
            throw SimError("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) throw SimError("needs CONTENT_DIR and GAME_PROGRAM");
    opt.content = positional[0];
    opt.game = positional[1];
    // Must follow the positional arguments, since the default report path lies inside the content
    // folder.
    if (opt.out.empty()) opt.out = opt.content / "balance" / "simulation.md";
    // With no worker thread, no level would be played and the report would hold nothing but
    // unplayed rows.
    opt.jobs = std::max(1, opt.jobs);
    return opt;
}

}  // namespace

// Returns 2 for bad options, 1 when the run failed or some level has no result, and 0 when each
// chosen level was played to an end. A lost level is a valid result and does not change the code.
int RunSimulateCampaign(const std::vector<std::string_view>& args) {
    Options opt;
    try {
        opt = ParseOptions(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-tools simulate-campaign: %s\n", e.what());
        return 2;
    }
    try {
        // Checked here because a missing program would otherwise show up only as exit status 127
        // from the child.
        if (!fs::exists(opt.game)) throw SimError("no game program at " + opt.game.string());
        const json table = ReadJson(opt.content / "balance" / "difficulty.json");
        const auto bows = ArcherBows(opt.content);
        std::vector<LevelRow> rows;
        for (const auto& l : table.at("levels")) {
            LevelRow r;
            r.level = l.value("level", 0);
            // A row without a level reads as 0 and is skipped too, because the range starts at 1
            // or higher.
            if (r.level < opt.from || r.level > opt.to) continue;
            r.zone = l.value("zone", 0);
            r.stage = l.value("stage", 0);
            r.heroLevel = l.value("heroLevel", 1);
            r.evolution = l.value("evolution", 1);
            r.castleLevel = l.value("castleLevel", 1);
            r.allySlots = l.value("allySlots", 0);
            rows.push_back(r);
        }
        if (rows.empty()) throw SimError("the difficulty table has no levels in that range");
        std::vector<LineUp> lineUps;
        for (const auto& r : rows) lineUps.push_back(LineUpFor(r, table.value("allyUnlocks", json::object()), bows));

        // One fresh save, made by a first start (it plays the first level
        // through, which unlocks the archer), copied for every level.
        const fs::path work = fs::temp_directory_path() / ("quorvel-simulation-" + std::to_string(getpid()));
        // The process id in the folder's name keeps two simulations running at once out of each
        // other's saves.
        fs::create_directories(work);
        const fs::path seed = work / "fresh";
        const int rc = RunGame(
            opt.game, {"--headless", "--seed", "1", "--play-level", "1-1", "--auto", "--data-dir", seed.string()},
            work / "fresh.log", opt.timeoutSeconds);
        // The exit status must be 0 and the database must exist, since each level starts from this
        // copy. The throw leaves the work folder in place, so the log it names can be read.
        if (rc != 0 || !fs::exists(seed / "gamedata2.sqlite"))
            throw SimError("the first start did not make a save (see " + (work / "fresh.log").string() + ")");

        // Sized before the threads start, so the vector never moves and each worker writes its own
        // element without the lock.
        std::vector<Outcome> outcomes(rows.size());
        // Both counters are shared by the workers and touched only while `lock` is held.
        size_t next = 0, done = 0;
        std::vector<std::thread> workers;
        std::mutex lock;
        for (int j = 0; j < opt.jobs; ++j) {
            workers.emplace_back([&] {
                for (;;) {
                    size_t i;
                    {
                        // Held just long enough to take the next index, so the games themselves
                        // run side by side. A worker that finds no index left ends, and a slow
                        // level holds up no one else.
                        std::lock_guard<std::mutex> g(lock);
                        if (next >= rows.size()) return;
                        i = next++;
                    }
                    outcomes[i] = PlayLevel(opt, rows[i], lineUps[i], seed, work);
                    // Taken again so that the count and the progress line belong together and
                    // lines of two workers do not mix.
                    std::lock_guard<std::mutex> g(lock);
                    ++done;
                    const auto& o = outcomes[i];
                    std::fprintf(stderr, "[%zu/%zu] %d-%d: %s\n", done, rows.size(), rows[i].zone, rows[i].stage,
                                 !o.ran  ? o.error.c_str()
                                 : o.win ? "win"
                                         : "lose");
                }
            });
        }
        // The report reads the outcomes without the lock, so the workers must have finished first.
        for (auto& w : workers) w.join();
        std::string error;
        // Written before the work folder is removed. If it fails, the throw passes over the
        // clean-up and the battle logs remain.
        if (!engine::WriteFileAtomically(opt.out, Report(opt, rows, lineUps, outcomes), 0644, error))
            throw SimError(error);
        std::error_code ec;
        fs::remove_all(work, ec);
        std::fprintf(stderr, "simulate-campaign: wrote %s\n", opt.out.string().c_str());
        for (const auto& o : outcomes)
            if (!o.ran) return 1;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-tools simulate-campaign: %s\n", e.what());
        return 1;
    }
}

}  // namespace quorvel::tools
