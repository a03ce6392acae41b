#pragma once
// What a content file must hold for the game to play it, checked where the
// game loads it: a file that breaks a rule is refused at once with its name
// (StaticDataError "<file>: <key>: <problem>", as check-content reports it),
// rather than a battle that never ends or a screen of raw text keys. The
// launch turns the refusal into its start error (non-zero exit headless).
//
// A test that builds its own small content (a castle, two enemies, a level
// without goals) keeps a PartialContent alive while it runs: these rules
// then stand aside for it. The shipped content always meets them.
#include <cstddef>
#include <functional>
#include <string>

namespace quorvel::data {

class LevelModel;
class ListEnemy;

class ContentRules {
public:
    // A level that can be played to its end: stamina and daily plays above
    // 0, at least one wave, no empty wave, and every wave enemy defined and
    // inside the spawn grid. `enemyKnown` tells whether an enemy id has a
    // definition.
    static void CheckLevel(const std::string& file, const LevelModel& level,
                           const std::function<bool(int)>& enemyKnown);
    // At least one enemy, none null, each with hit points above 0.
    static void CheckEnemies(const std::string& file, const ListEnemy& enemies);
    // A list the game cannot do without holds at least one entry.
    static void CheckNotEmpty(const std::string& file, const std::string& key, size_t count);

    // True while a test runs on partial content.
    static bool Partial();

    class PartialContent {
    public:
        PartialContent();
        ~PartialContent();
        PartialContent(const PartialContent&) = delete;
        PartialContent& operator=(const PartialContent&) = delete;
    };
};

}  // namespace quorvel::data
