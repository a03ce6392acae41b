/*
 * Puts a recorder between the quest screens and the popups they open: each service a screen may
 * call is a lambda that appends one text line to a shared list, which a test searches afterwards.
 * SetUp builds the base fixture first, then registers templates, starts and fills the slots, so a
 * test body begins with everything in place. From there a test makes a screen from a template,
 * gives out stars, runs frames and reads the list and the profile.
 */
#pragma once
// The static data and a fresh save (StaticDataFixture) with the quest room's
// templates registered and its service slots recording what the screens
// ask of the rooms above them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StaticDataFixture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ServiceSlot.h"
#include "engine/Templates.h"
#include "quests/QuestsScenes.h"
#include "quests/QuestsServices.h"

namespace queststest {

class QuestsFixture : public datatest::StaticDataFixture {
protected:
    std::vector<std::string> calls;
    // Read by the timeOnline lambda at call time, so a test can change it after SetUp.
    int online = 0;

    void SetUp() override {
        StaticDataFixture::SetUp();
        // The shipped seasons and event quests come from the build's data.
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        quorvel::quests::RegisterQuestsTemplates();
        Start();
        Profile().Tutorial = 9;
        auto& s = quorvel::quests::QuestsServices::Get();
        s.showAlert = [this](const std::string&, const std::string& text) { calls.push_back("alert:" + text); };
        s.showPopupAddMoney = [this](int c, int g, int st, int r, const std::string& note) {
            calls.push_back("money:" + std::to_string(c) + "/" + std::to_string(g) + "/" + std::to_string(st) + "/" +
                            std::to_string(r) + (note.empty() ? "" : " " + note));
        };
        s.showPopupStarBonus = [this] { calls.push_back("starBonus"); };
        s.showPopupBattlePass = [this] { calls.push_back("battlePass"); };
        s.showPopupQuestEvent = [this] { calls.push_back("questEvent"); };
        s.closeHubPopup = [this] { calls.push_back("closeHub"); };
        s.showPopupAlliesReward = [this](const quorvel::data::CharacterModel& c) {
            calls.push_back("ally:" + std::to_string(c.charID));
        };
        s.showPopupListReward = [this](const std::vector<quorvel::data::BonusItems>& list) {
            std::string text = "list:";
            for (const auto& r : list) text += std::to_string(r.itemID) + "x" + std::to_string(r.numbItems) + ",";
            calls.push_back(text);
        };
        s.timeOnline = [this] { return online; };
    }
    void TearDown() override {
        // The slots hold lambdas that capture this fixture, so they are emptied before it goes
        // away.
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }

    template <class T>
    T* Make(const char* templateName) {
        engine::GameObject* obj = engine::Templates::Instantiate(templateName);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // Compares whole entries, so a money call needs all four amounts, as in "money:2000/20/0/0".
    bool Called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
    // Frames at 60 a second; adding 0.5 rounds to the nearest frame, so 2.6 s runs 156.
    void Seconds(float s) { engine_->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Stars on the first stages of zone 1 until `total` are given (3 a stage).
    void Stars(int total) {
        // A total of 5 gives stage 1 three stars and stage 2 two. Ten stages hold 30 at most;
        // anything above that is dropped.
        auto* stages = quorvel::data::GameStageManager::GetInstance();
        for (int stage = 1; total > 0 && stage <= 10; ++stage) {
            auto row = stages->GetGameStage(1, stage);
            row->numbStar = std::min(3, total);
            total -= row->numbStar;
            stages->SaveGameStage(row);
        }
    }
};

}  // namespace queststest
