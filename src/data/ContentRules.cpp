/*
 * Tests loaded content against the rules for playable data and throws at the first breach, so an
 * error names a single problem. Refuse never returns, which lets the code after a test rely on the
 * value having passed. Each check first asks Partial(), whose count PartialContent objects raise
 * and lower.
 */
#include "data/ContentRules.h"

#include <cmath>

#include "data/EnemyModel.h"
#include "data/FileUtils.h"
#include "data/LevelModel.h"

namespace quorvel::data {
namespace {

// A count rather than a flag, so the objects may overlap: with two alive, destroying one leaves 1
// and the rules stay suspended.
int gPartial = 0;

[[noreturn]] void Refuse(const std::string& file, const std::string& key, const std::string& problem) {
    throw StaticDataError(file + ": " + key + ": " + problem);
}

// Positions count from 0: ("listEnemy", 2) gives "listEnemy[2]".
std::string Idx(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

ContentRules::PartialContent::PartialContent() { ++gPartial; }
ContentRules::PartialContent::~PartialContent() { --gPartial; }

bool ContentRules::Partial() { return gPartial > 0; }

void ContentRules::CheckLevel(const std::string& file, const LevelModel& level,
                              const std::function<bool(int)>& enemyKnown) {
    if (Partial()) return;
    if (level.dailyPlay <= 0) Refuse(file, "dailyPlay", "must be above 0");
    if (level.stamina <= 0) Refuse(file, "stamina", "must be above 0");
    if (level.listWaveLevel.empty()) Refuse(file, "listWaveLevel", "a level without waves is never won");
    for (size_t w = 0; w < level.listWaveLevel.size(); ++w) {
        const auto& wave = level.listWaveLevel[w];
        if (wave.listEnemy.empty()) Refuse(file, Idx("listWaveLevel", w) + ".listEnemy", "empty wave");
        for (size_t e = 0; e < wave.listEnemy.size(); ++e) {
            const auto& en = wave.listEnemy[e];
            const std::string key = Idx("listWaveLevel", w) + "." + Idx("listEnemy", e);
            // An empty `enemyKnown` skips this test, as calling an empty std::function would
            // throw.
            if (enemyKnown && !enemyKnown(en.enemyID)) Refuse(file, key + ".enemyID", "no such enemy");
            // Both ends of the posX range are allowed: 20 passes and 21 is refused. posY has only
            // a lower bound.
            if (en.posX < 0 || en.posX > 20 || en.posY < 0) Refuse(file, key + ".posX", "outside the spawn grid");
        }
    }
}

void ContentRules::CheckEnemies(const std::string& file, const ListEnemy& enemies) {
    if (Partial()) return;
    CheckNotEmpty(file, "listEnemy", enemies.listEnemy.size());
    for (size_t i = 0; i < enemies.listEnemy.size(); ++i) {
        const auto& e = enemies.listEnemy[i];
        if (!e) Refuse(file, Idx("listEnemy", i), "null entry");
        // NaN compares false with everything, so the negated test refuses it, where `blood <= 0`
        // would not. The isfinite test also refuses infinity.
        if (!(e->blood > 0) || !std::isfinite(e->blood))
            Refuse(file, Idx("listEnemy", i) + ".blood", "must be above 0");
    }
}

void ContentRules::CheckNotEmpty(const std::string& file, const std::string& key, size_t count) {
    if (Partial()) return;
    if (count == 0) Refuse(file, key, "missing or empty");
}

}  // namespace quorvel::data
