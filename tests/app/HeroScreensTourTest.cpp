// The heroes and craft tabs of the hub driven by the committed walks, on the
// stocked save of the HeroesTab scene (two heroes, allies, gear, materials and
// recipes): each walk opens its screens by taps, closes them with the back
// key, and leaves the events of what it bought or made in the save's folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

struct Walk {
    std::string err;
    std::string events;  // the analytics lines the walk wrote
};

Walk RunWalk(const char* file, int frames) {
    TempFolder tmp;
    const std::string input = std::string(QUORVEL_SOURCE_DIR) + "/tests/app/" + file;
    const auto data = tmp / "data";
    auto r = RunProgram("quorvel",
                        {"--headless", "--scene", "HeroesTab", "--input", input, "--frames", std::to_string(frames),
                         "--data-dir", data.string(), "--remote-settings", "never", "--seed", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(data / "heroes-preview" / "analytics.jsonl");
    std::stringstream events;
    events << in.rdbuf();
    return {r.err, events.str()};
}

// Each line is found after the one before it.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const auto& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << log;
        at = found + line.size();
    }
}

}  // namespace

TEST(HeroScreensTour, TheHeroesWalkOpensAndClosesEveryHeroPopup) {
    const Walk w = RunWalk("heroes-tab.input", 1240);
    ExpectInOrder(w.err,
                  {"Popup shown: PopupSkillDetail", "Popup closed: PopupSkillDetail", "Popup shown: PopupItemDetail",
                   "Popup shown: Upgrade", "Popup closed: PopupItemDetail", "Popup shown: PopupItemDetail",
                   "Popup closed: PopupItemDetail", "Popup shown: popupAlliesDetail", "Popup closed: popupAlliesDetail",
                   "Popup shown: PopupEvolutionHero", "Popup closed: PopupEvolutionHero"});
    EXPECT_EQ(w.err.find("[error]"), std::string::npos) << w.err;
    // The armor bought every level the coins cover in the upgrade panel.
    EXPECT_NE(w.events.find("\"item_upgrade\""), std::string::npos) << w.events;
}

TEST(HeroScreensTour, TheAlliesWalkReachesTheAllyPopupsAndTheEvolutionScreen) {
    const Walk w = RunWalk("allies-tab.input", 840);
    ExpectInOrder(
        w.err, {"Popup shown: PopupSkillDetail", "Popup closed: PopupSkillDetail", "Popup shown: popupAlliesDetail",
                "Popup closed: popupAlliesDetail", "Screen opened: AlliesEvolution", "Screen closed: AlliesEvolution"});
    EXPECT_EQ(w.err.find("[error]"), std::string::npos) << w.err;
    EXPECT_NE(w.events.find("\"allies_tab\""), std::string::npos) << w.events;
}

TEST(HeroScreensTour, TheCraftWalkFillsCraftsAndClaims) {
    const Walk w = RunWalk("craft-tab.input", 850);
    ExpectInOrder(w.err, {"Popup shown: PopupCraftReward", "Popup closed: PopupCraftReward"});
    EXPECT_EQ(w.err.find("[error]"), std::string::npos) << w.err;
    ExpectInOrder(w.events, {"\"press_craft_button\"", "\"craft_success\""});
}

TEST(HeroScreensTour, TheSellWalkSellsInTheSaleSceneAndComesHome) {
    const Walk w = RunWalk("sell-scene.input", 760);
    // No check of error lines here: a save upload still under way when the
    // scene changes may be cut off, and says so.
    ExpectInOrder(w.err, {"Scene loaded: ShopScene", "Scene loaded: Home_scene_2"});
    EXPECT_NE(w.events.find("\"item_sell\""), std::string::npos) << w.events;
}
