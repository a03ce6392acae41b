// quorvel-tools generate-levels CONTENT_DIR
//
// Builds the campaign's level files from the difficulty table
// CONTENT_DIR/balance/difficulty.json (player power against enemy power per
// level) and the enemy definitions CONTENT_DIR/data/gameEnemies.json:
//
//   CONTENT_DIR/Level/Level_{zone}_{stage}.json   one per campaign level
//   CONTENT_DIR/Level/Level_0_0.json, Level_1_0.json   tutorial and trial
//   CONTENT_DIR/data/ListAllLevel.json           the level list
//
// The output is deterministic (its own seeded generator per level), so running
// it twice gives the same files; the files are committed and reviewed.
//
// How a level is built from its table row:
//   - enemyHp (the level's total enemy hit points in Easy mode) is split into
//     the boss's share (bossShare) and the regular enemies' share;
//   - enemyCount regular enemies are spread over `waves` waves whose sizes grow
//     (weights 1, 1.5, 2, ...); each enemy's kind is drawn from the zone's
//     roster, later waves favour the roster's tougher kinds, and a last pass
//     swaps enemies between neighbouring waves until no wave outweighs the next;
//   - the regular kinds share one zone value (EnemyGoal.enemyZoneValue) chosen
//     so that their hit points add up to their share; the boss gets its own;
//   - a boss (stage 10) or mini-boss (stage 5) walks in with the last wave.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentTools.h"
#include "engine/DataFolder.h"

namespace quorvel::tools {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Carries every failure the generator detects itself. It derives from std::runtime_error, so the
// std::exception handler in RunGenerateLevels prints its message and turns it into exit code 1,
// just as it does for exceptions from the JSON library.
struct GenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GenError("cannot read " + path.string());
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        // The parser's message has no file name, so the path is put in front. Missing keys and
        // wrong types surface later, in the callers, as plain json exceptions.
        throw GenError(path.string() + ": " + e.what());
    }
}

// Takes an ordered_json, which keeps keys in insertion order, so the order of assignments in
// BuildLevel and ListEntry is the order in the files. Reordering them changes the output without
// changing any value.
void WriteJson(const fs::path& path, const ojson& value) {
    std::string error;
    if (!engine::WriteFileAtomically(path, value.dump(2) + "\n", 0644, error)) throw GenError(error);
}

// splitmix64: small, fast and the same on every platform.
class Rng {
public:
    // Unsigned arithmetic wraps by definition, so any seed is valid and the sequence depends on
    // the seed alone.
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [lo, hi]
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0 and
    // strictly below 1.
    double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53); }

private:
    uint64_t state_;
};

double Round2(double v) { return std::round(v * 100.0) / 100.0; }
// Halves round away from zero: 144 gives 140 and 145 gives 150.
int RoundTo10(double v) { return static_cast<int>(std::lround(v / 10.0)) * 10; }

// Base values of one kind. blood and the coin range are stored unscaled; BuildLevel multiplies
// them by the level's zone values when it writes an enemy.
struct EnemyDef {
    int id = 0;
    std::string name;
    double blood = 0;
    int minCoins = 0, maxCoins = 0;
    std::string spritePath;
};

struct RosterEntry {
    int enemyID = 0;
    double weight = 0;
};

struct Recipe {
    int id = 0;
    std::string rarity;
};

// Everything BuildLevel needs to know about one level, filled by Run from a table row or a special
// entry. number 0 marks a special level and switches off its coins, gems, materials, recipe and
// ally unlock. bossID 0 means no boss, and bossShare then has no effect.
struct LevelPlan {
    std::string file;  // "Level_3_7"
    int id = 0, zone = 0, stage = 0, number = 0;
    std::string type = "Normal";
    std::string description;
    double enemyHp = 0, bossShare = 0, moneyZoneValue = 1;
    int enemyCount = 0, waves = 0, bossID = 0;
    std::vector<RosterEntry> roster;
};

class Generator {
public:
    explicit Generator(fs::path content) : content_(std::move(content)) {}

    // Loads all inputs before building anything, because BuildLevel and Roster look up balance_,
    // enemies_ and recipes_. Call it once per object: LoadRecipes appends to recipes_, and a
    // longer list would change which recipe a level picks.
    int Run() {
        balance_ = ReadJson(content_ / "balance" / "difficulty.json");
        LoadEnemies();
        LoadRecipes();
        fs::create_directories(content_ / "Level");

        const json& zones = balance_.at("zones");
        if (zones.size() != 10) throw GenError("difficulty.json: \"zones\" must list 10 zones");
        const json& rows = balance_.at("levels");
        if (rows.size() != 100) throw GenError("difficulty.json: \"levels\" must list 100 levels");

        ojson list = ojson::array();
        // Level files are written as the rows are processed and the list comes last. An error in a
        // later row therefore leaves the earlier level files updated and the list untouched.
        for (const json& row : rows) {
            LevelPlan p;
            p.number = row.at("level").get<int>();
            p.zone = row.at("zone").get<int>();
            p.stage = row.at("stage").get<int>();
            // Ties the running number to zone and stage: zone 3, stage 7 must be level 7 + 2 * 10
            // = 27. Rewards go by the number while file names and seeds go by zone and stage, so
            // the two must agree.
            if (p.number != p.stage + (p.zone - 1) * 10) {
                throw GenError("difficulty.json: level " + std::to_string(p.number) + " has the wrong zone/stage");
            }
            const json& z = zones.at(p.zone - 1);
            // The id is the stage, so it repeats in every zone; only zone and id together identify
            // a campaign level.
            p.id = p.stage;
            p.file = "Level_" + std::to_string(p.zone) + "_" + std::to_string(p.stage);
            p.description = z.at("name").get<std::string>() + " - stage " + std::to_string(p.stage);
            p.enemyHp = row.at("enemyHp").get<double>();
            p.enemyCount = row.at("enemyCount").get<int>();
            p.waves = row.at("waves").get<int>();
            p.bossShare = row.at("bossShare").get<double>();
            p.moneyZoneValue = z.at("moneyZoneValue").get<double>();
            p.roster = Roster(z.at("roster"), p.file);
            if (p.stage == 10) {
                p.type = "bigBoss";
                p.bossID = z.at("boss").get<int>();
            } else if (p.stage == 5) {
                p.type = "MiniBoss";
                p.bossID = z.at("miniBoss").get<int>();
            }
            // Without a share the boss's budget would be zero or negative, and its zone value
            // would fall to the 0.1 minimum.
            if (p.bossID != 0 && p.bossShare <= 0) throw GenError(p.file + ": a boss level needs a bossShare");
            ojson level = BuildLevel(p, z.at("itemTier").get<std::string>());
            list.push_back(ListEntry(p, level));
            // The helper key must survive until ListEntry has copied it and be gone before the
            // level is written, so this order of calls matters.
            level.erase("materialIdsForList");
            WriteJson(content_ / "Level" / (p.file + ".json"), level);
        }
        for (const json& s : balance_.at("special")) {
            LevelPlan p;
            p.file = s.at("file").get<std::string>();
            p.id = s.at("id").get<int>();
            p.zone = s.at("zoneId").get<int>();
            p.number = 0;
            p.description = s.at("description").get<std::string>();
            // Special levels have no enemyHp in the table, so it is derived: 50 damage per second
            // over 60 seconds at pressure 0.5 gives 1500 hit points. stage, bossID and bossShare
            // keep their zero defaults, so all of it goes to regular enemies.
            p.enemyHp =
                s.at("playerDps").get<double>() * s.at("fightSeconds").get<double>() * s.at("pressure").get<double>();
            p.enemyCount = s.at("enemyCount").get<int>();
            p.waves = s.at("waves").get<int>();
            p.roster = Roster(s.at("roster"), p.file);
            // The empty tier is never looked at, since recipes are chosen only when number is
            // above 0. Special levels also get no entry in the level list.
            ojson level = BuildLevel(p, "");
            level.erase("materialIdsForList");
            WriteJson(content_ / "Level" / (p.file + ".json"), level);
        }
        ojson root;
        root["listLevelSaveModel"] = list;
        WriteJson(content_ / "data" / "ListAllLevel.json", root);
        std::printf("generate-levels: wrote %zu campaign levels, %zu special levels and the level list\n", list.size(),
                    balance_.at("special").size());
        return 0;
    }

private:
    void LoadEnemies() {
        const json doc = ReadJson(content_ / "data" / "gameEnemies.json");
        for (const json& e : doc.at("listEnemy")) {
            EnemyDef d;
            d.id = e.at("charID").get<int>();
            d.name = e.at("name").get<std::string>();
            d.blood = e.at("blood").get<double>();
            d.minCoins = e.at("minCoinRefund").get<int>();
            d.maxCoins = e.at("maxcoinRefund").get<int>();
            d.spritePath = e.value("spritePath", "");
            // BuildLevel divides by sums of blood and by the boss's blood, so every definition
            // needs a positive value.
            if (d.blood <= 0) throw GenError("gameEnemies.json: enemy " + std::to_string(d.id) + " has no blood");
            // If an id appears twice, the later definition replaces the earlier one.
            enemies_[d.id] = d;
        }
    }

    void LoadRecipes() {
        for (const char* kind : {"weapon", "armor", "artifact"}) {
            const json doc = ReadJson(content_ / "data" / (std::string("game_craft_") + kind + "_recipe.json"));
            for (const json& r : doc.at("listCraftModel")) {
                recipes_.push_back({r.at("craftId").get<int>(), r.at("gameItemType").get<std::string>()});
            }
        }
        // BuildLevel picks recipes by position, so sorting by id makes the choice independent of
        // the order in the recipe files, as long as ids are unique.
        std::sort(recipes_.begin(), recipes_.end(), [](const Recipe& a, const Recipe& b) { return a.id < b.id; });
    }

    std::vector<RosterEntry> Roster(const json& list, const std::string& where) const {
        std::vector<RosterEntry> out;
        for (const json& r : list) {
            RosterEntry e{r.at("enemyID").get<int>(), r.at("weight").get<double>()};
            // Checked before the weight, so an unknown enemy is an error even when its weight is
            // 0.
            if (!enemies_.count(e.enemyID)) {
                throw GenError(where + ": roster names enemy " + std::to_string(e.enemyID) +
                               ", which has no definition");
            }
            // Entries without a positive weight are dropped. With the check for an empty roster
            // below, this gives Draw a positive total to draw from.
            if (e.weight > 0) out.push_back(e);
        }
        if (out.empty()) throw GenError(where + ": empty roster");
        return out;
    }

    // Draws one kind; `bias` (0 .. 1.5) shifts the odds toward tougher kinds.
    static int Draw(const std::vector<RosterEntry>& roster, const std::map<int, EnemyDef>& enemies, double bias,
                    Rng& rng) {
        double lo = 1e300, hi = 0;
        for (const RosterEntry& e : roster) {
            lo = std::min(lo, enemies.at(e.enemyID).blood);
            hi = std::max(hi, enemies.at(e.enemyID).blood);
        }
        std::vector<double> w;
        double total = 0;
        for (const RosterEntry& e : roster) {
            // When all kinds have the same blood the range is zero; rank 0 avoids dividing by it
            // and leaves the weights as given.
            const double rank = hi > lo ? (enemies.at(e.enemyID).blood - lo) / (hi - lo) : 0.0;
            w.push_back(e.weight * (1.0 + bias * rank));
            total += w.back();
        }
        double r = rng.Unit() * total;
        for (size_t i = 0; i < roster.size(); ++i) {
            if (r < w[i]) return roster[i].enemyID;
            r -= w[i];
        }
        // Reached only if rounding in the repeated subtraction leaves r at or above the last
        // weight.
        return roster.back().enemyID;
    }

    // Builds the whole level in a fixed order: wave sizes, kinds, balancing, zone values,
    // placement, rewards. Kinds and positions share one random stream, so adding, removing or
    // moving a draw changes everything drawn after it in that level.
    ojson BuildLevel(const LevelPlan& p, const std::string& itemTier) const {
        const json& rw = balance_.at("rewards");
        // Zone 3, stage 7 seeds with 3000 + 49 + 1 = 3050. Each level has its own seed, so editing
        // one row leaves the random draws of the others alone.
        Rng rng(static_cast<uint64_t>(p.zone * 1000 + p.id * 7 + 1));

        // Wave sizes grow: weights 1, 1.5, 2, ...
        const int waves = std::max(1, p.waves);
        // Raised to at least one enemy per wave, whatever the table says.
        const int count = std::max(waves, p.enemyCount);
        std::vector<double> weight(waves);
        double wsum = 0;
        for (int i = 0; i < waves; ++i) wsum += weight[i] = 1.0 + 0.5 * i;
        std::vector<int> sizes(waves);
        int placed = 0;
        // Rounds each share down, but to no less than 1. Ten enemies in three waves have weights
        // 1, 1.5 and 2 (sum 4.5), giving 2, 3 and 4.
        for (int i = 0; i < waves; ++i) placed += sizes[i] = std::max(1, static_cast<int>(count * weight[i] / wsum));
        // Hands out what rounding down left over, one each from the last wave backwards, so late
        // waves grow first. The example above has one left and ends at 2, 3, 5.
        for (int i = waves - 1; placed < count; i = (i == 0 ? waves - 1 : i - 1)) ++sizes[i], ++placed;

        std::vector<std::vector<int>> kinds(waves);
        double regularBase = 0;
        for (int i = 0; i < waves; ++i) {
            // Rises evenly from 0 in the first wave to 1.5 in the last; three waves get 0, 0.75
            // and 1.5. A single wave gets 0, which also avoids dividing by zero.
            const double bias = waves > 1 ? 1.5 * i / (waves - 1) : 0.0;
            for (int k = 0; k < sizes[i]; ++k) {
                const int id = Draw(p.roster, enemies_, bias, rng);
                kinds[i].push_back(id);
                regularBase += enemies_.at(id).blood;
            }
        }
        // Strength grows too: while a wave outweighs the next one, swap its
        // toughest enemy with the next wave's weakest (sizes stay as they are).
        auto hp = [&](int id) { return enemies_.at(id).blood; };
        auto total = [&](const std::vector<int>& wave) {
            double t = 0;
            for (int id : wave) t += hp(id);
            return t;
        };
        // Each swap moves a tougher enemy to a later wave, and the loop ends at the first pass
        // without a swap; 1000 is only an upper bound. Swapping uses no random numbers and leaves
        // regularBase valid, since the same enemies remain in the level.
        for (int pass = 0; pass < 1000; ++pass) {
            bool swapped = false;
            for (int i = 0; i + 1 < waves; ++i) {
                if (total(kinds[i]) <= total(kinds[i + 1])) continue;
                auto heavy =
                    std::max_element(kinds[i].begin(), kinds[i].end(), [&](int a, int b) { return hp(a) < hp(b); });
                auto light = std::min_element(kinds[i + 1].begin(), kinds[i + 1].end(),
                                              [&](int a, int b) { return hp(a) < hp(b); });
                // Only a strictly tougher enemy moves on. Swapping equals would change nothing yet
                // still count as a swap, keeping the loop busy.
                if (hp(*heavy) <= hp(*light)) continue;
                std::iter_swap(heavy, light);
                swapped = true;
            }
            if (!swapped) break;
        }
        const double bossBudget = p.bossID ? p.enemyHp * p.bossShare : 0.0;
        // With enemyHp 10000, bossShare 0.4 and regularBase 4000, the boss gets 4000 and the
        // regulars (10000 - 4000) / 4000 = 1.5. Rounding to two decimals and the 0.1 minimum mean
        // the level's real total can differ from enemyHp, which is why totalBlood is summed from
        // the written enemies.
        const double zoneValue = std::max(0.1, Round2((p.enemyHp - bossBudget) / regularBase));
        // A boss id without a definition makes at() throw here, which ends the run with exit code
        // 1.
        const double bossZoneValue = p.bossID ? std::max(0.1, Round2(bossBudget / enemies_.at(p.bossID).blood)) : 0;

        ojson goals = ojson::array();
        std::set<int> goalIds;
        // Keeps one goal per enemy kind, in order of first appearance. The first call for an id
        // sets its value; later calls with the same id do nothing.
        auto addGoal = [&](int id, double value) {
            if (!goalIds.insert(id).second) return;
            ojson g;
            g["enemyID"] = id;
            g["enemyName"] = enemies_.at(id).name;
            g["enemyZoneValue"] = value;
            g["moneyZoneValue"] = Round2(p.moneyZoneValue);
            goals.push_back(g);
        };

        auto enemyEntry = [&](int id, int x, int y, bool boss, double value) {
            const EnemyDef& d = enemies_.at(id);
            ojson e;
            e["enemyID"] = id;
            e["posX"] = x;
            e["posY"] = y;
            e["spritePath"] = d.spritePath;
            e["isBoss"] = boss;
            // Hit points round to nearest while coins round down: 125 blood at value 1.5 gives
            // 188, and 3 coins at money value 1.5 give 4.
            e["blood"] = static_cast<int64_t>(std::llround(d.blood * value));
            e["minCoins"] = static_cast<int64_t>(std::floor(p.moneyZoneValue * d.minCoins));
            e["maxCoins"] = static_cast<int64_t>(std::floor(p.moneyZoneValue * d.maxCoins));
            return e;
        };

        ojson waveList = ojson::array();
        int64_t totalBlood = 0;
        for (int i = 0; i < waves; ++i) {
            ojson list = ojson::array();
            std::set<std::pair<int, int>> used;
            for (int id : kinds[i]) {
                int x = 0, y = 0;
                // Looks for a free cell among 15 columns and 3 rows. After eight occupied picks
                // the last one is kept, so crowded waves can share cells and the loop always ends.
                // used starts empty for each wave.
                for (int tries = 0; tries < 8; ++tries) {
                    x = rng.Between(3, 17);
                    y = rng.Between(0, 2);
                    if (!used.count({x, y})) break;
                }
                used.insert({x, y});
                addGoal(id, zoneValue);
                list.push_back(enemyEntry(id, x, y, false, zoneValue));
            }
            if (i == waves - 1 && p.bossID) {
                addGoal(p.bossID, bossZoneValue);
                list.push_back(enemyEntry(p.bossID, 10, 0, true, bossZoneValue));
            }
            for (const ojson& e : list) totalBlood += e["blood"].get<int64_t>();
            // The first wave comes soon; each later one leaves time to clear the one before.
            double delay = i == 0 ? 3.0 : std::min(18.0, 6.0 + 0.6 * sizes[i - 1]);
            if (i == waves - 1 && p.bossID) delay += 2.0;
            ojson w;
            w["waveID"] = i + 1;
            w["listEnemy"] = list;
            w["delayTime"] = std::round(delay * 2.0) / 2.0;
            waveList.push_back(w);
        }

        // Rewards.
        const int n = std::max(1, p.number);
        const int coin1 =
            RoundTo10(rw.at("coins1StarBase").get<double>() + rw.at("coins1StarPerLevel").get<double>() * (n - 1));
        const int gems = p.number == 0   ? 0
                         : p.stage == 10 ? rw.at("gemsFirstClearBoss").get<int>()
                         : p.stage == 5  ? rw.at("gemsFirstClearMiniBoss").get<int>()
                                         : rw.at("gemsFirstClear").get<int>();
        const json& factors = rw.at("factors");

        ojson materials = ojson::array();
        std::vector<int> materialIds;
        for (const auto& [key, levels] : balance_.at("materialDrops").items()) {
            const int mid = std::stoi(key);
            // Runs for every key on every level, before the level numbers are compared, so a bad
            // material id stops the run at the first level built.
            if (mid < 601 || mid > 640) throw GenError("materialDrops: material " + key + " is outside 601 to 640");
            for (const json& l : levels) {
                if (p.number == 0 || l.get<int>() != p.number) continue;
                const json& rate = rw.at("materialRate");
                ojson m;
                m["materialId"] = mid;
                m["materialRate"] = rate.at(0);
                m["materialRateNormal"] = rate.at(1);
                m["materialRateHard"] = rate.at(2);
                m["numbMaterial"] = 0;
                m["maxNumbMaterial"] = rw.at("maxMaterial");
                m["minNumbMaterial"] = rw.at("minMaterial");
                materials.push_back(m);
                materialIds.push_back(mid);
            }
        }

        ojson recipes = ojson::array();
        if (p.number > 0) {
            std::vector<int> pool;
            for (const Recipe& r : recipes_) {
                if (r.rarity == itemTier) pool.push_back(r.id);
            }
            if (pool.empty()) throw GenError(p.file + ": no recipe of rarity " + itemTier);
            const json& rate = rw.at("recipeRate");
            ojson r;
            // Steps through the tier's recipes by level number: level 7 with a pool of 12 takes
            // index 35 % 12 = 11. Adding or removing a recipe of that tier changes the pool size
            // and can shift the choice for other levels.
            r["recipeID"] = pool[static_cast<size_t>(p.number * 5) % pool.size()];
            r["recipeRate"] = rate.at(0);
            r["recipeRateNormal"] = rate.at(1);
            r["recipeRateHard"] = rate.at(2);
            r["numbRecipe"] = 0;
            r["maxNumbRecipe"] = 2;
            r["minNumbRecipe"] = 1;
            recipes.push_back(r);
        }

        int unlockAlly = 0;
        if (p.number > 0 && balance_.at("allyUnlocks").contains(std::to_string(p.number))) {
            unlockAlly = balance_.at("allyUnlocks").at(std::to_string(p.number)).get<int>();
        }

        ojson L;
        L["id"] = p.id;
        L["zoneId"] = p.zone;
        L["Type"] = p.type;
        L["LevelDescription"] = p.description;
        L["easyFactor"] = factors.at(0);
        L["normalFactor"] = factors.at(1);
        L["hardFactor"] = factors.at(2);
        // The two higher star bonuses are computed from the already rounded one-star amount, then
        // rounded again: 150 with a factor of 1.5 gives 225, stored as 230.
        L["bonusCoin3Star"] = p.number ? RoundTo10(coin1 * rw.at("coins3StarFactor").get<double>()) : 0;
        L["bonusCoin2Star"] = p.number ? RoundTo10(coin1 * rw.at("coins2StarFactor").get<double>()) : 0;
        L["bonusCoin1Star"] = p.number ? coin1 : 0;
        L["bonusGem3Star"] = gems;
        L["bonusGem2Star"] = gems;
        L["bonusGem1star"] = gems;
        const bool bossLevel = p.stage == 5 || p.stage == 10;
        L["dailyPlay"] = bossLevel ? rw.at("dailyPlayBoss") : rw.at("dailyPlay");
        L["raidTicket"] = 1;
        // Cost rises by one per zone; a zone id below 1 counts as 1.
        L["stamina"] = rw.at("staminaBase").get<int>() + std::max(1, p.zone);
        L["raidTicketRate"] = 0;
        L["minCoinRaid"] = p.number ? coin1 / 2 : 0;
        L["maxCoinRaid"] = p.number ? coin1 + 1 : 0;
        L["coinRaidRate"] = p.number ? rw.at("coinRaidRate").get<int>() : 0;
        L["minGemRaid"] = rw.at("minGemRaid");
        L["maxGemRaid"] = rw.at("maxGemRaid");
        L["gemRaidRate"] = p.number ? rw.at("gemRaidRate").get<int>() : 0;
        L["leveMode"] = "Easy";
        L["listEnemyGoal"] = goals;
        L["listBonusMaterial"] = materials;
        L["listBonusRecipe"] = recipes;
        L["listWaveLevel"] = waveList;
        L["unlockAlliesID"] = unlockAlly;
        L["totalBlood"] = totalBlood;
        L["materialIdsForList"] = materialIds;  // removed below; carried to the list entry
        return L;
    }

    // Summarises a built level for the level list. Coins and enemy count are added up from the
    // finished waves, so they include the boss and match the level file. Needs materialIdsForList
    // to be still present in level.
    static ojson ListEntry(const LevelPlan& p, const ojson& level) {
        int64_t minCoins = 0, maxCoins = 0, enemies = 0;
        for (const ojson& w : level["listWaveLevel"]) {
            for (const ojson& e : w["listEnemy"]) {
                minCoins += e["minCoins"].get<int64_t>();
                maxCoins += e["maxCoins"].get<int64_t>();
                ++enemies;
            }
        }
        ojson e;
        e["id"] = p.id;
        e["levelMode"] = "Easy";
        e["levelJsonPath"] = p.file + ".json";
        e["zoneID"] = p.zone;
        e["totalBlood"] = level["totalBlood"];
        e["totalMinCoins"] = minCoins;
        e["totalMaxCoins"] = maxCoins;
        e["totalEnemy"] = enemies;
        e["levelType"] = p.type;
        e["materialID"] = level["materialIdsForList"];
        return e;
    }

    fs::path content_;
    // The parsed difficulty.json, kept for the whole run because BuildLevel reads rewards,
    // material drops and ally unlocks from it for each level.
    json balance_;
    std::map<int, EnemyDef> enemies_;
    std::vector<Recipe> recipes_;
};

}  // namespace

// Returns 0 on success, 1 when generation fails and 2 for a wrong number of arguments. All
// exceptions derived from std::exception end here as one line on stderr.
int RunGenerateLevels(const std::vector<std::string_view>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quorvel-tools generate-levels CONTENT_DIR\n");
        return 2;
    }
    try {
        return Generator(fs::path(std::string(args[0]))).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-tools generate-levels: %s\n", e.what());
        return 1;
    }
}

}  // namespace quorvel::tools
