#pragma once
// The static data and the save of a fresh player, a castle table whose
// levels open 1 to 4 ally slots, owned allies, and the home's service slots
// recording what the home screens ask of the rooms above them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "battle/BattleServices.h"
#include "battle/CastleManager.h"
#include "battle/SceneChange.h"
#include "battle/ZoneModeController.h"
#include "data/AllyHeroesDBModel.h"
#include "data/PlayerData.h"
#include "data/StaticDataFixture.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "home/HomeServices.h"

namespace hometest {

class HomeFixture : public datatest::StaticDataFixture {
protected:
    std::vector<std::string> calls;

    void SetUp() override {
        StaticDataFixture::SetUp();
        // Castle level k opens k ally slots (capped at 4).
        std::string rows;
        for (int level = 1; level <= 6; ++level) {
            if (level > 1) rows += ",";
            rows += R"({"blood":1000,"armor":10,"slot":)" + std::to_string(std::min(level, 4)) + "}";
        }
        assets->SetText("gameCastle", R"({"listCastle":[{"castleId":1,"name":"Keep","listLevelUp":[)" + rows + "]}]}");
        quorvel::shell::GameSession::Current().ResetAll();
        quorvel::battle::ZoneModeController::GetInstance()->ResetMode();
        engine::Time::SetTimeScale(1);
        Start();
        auto& s = quorvel::home::HomeServices::Get();
        // The rooms below the home screens as the program wires them; the
        // home and battle slots record what the screens ask for.
        engine::ServiceSlots::ClearAll();
        quorvel::app::WireShell();
        quorvel::app::WireData();
        quorvel::app::WireRewards();
        quorvel::app::WireTutorials();
        s.showAlert = [this](const std::string&, const std::string& text) { calls.push_back("alert:" + text); };
        s.showHostPopup = [this](quorvel::home::HostPopup p) {
            calls.push_back("popup:" + std::to_string(static_cast<int>(p)));
        };
        s.exitBossMatch = [this] { calls.push_back("exitBossMatch"); };
        // The tab buttons open their tabs at every stage here.
        s.lockTab = [](engine::GameObject* button, int index, int, int, engine::GameObject*,
                       const std::function<void(int)>& open) {
            button->GetComponent<engine::ui::Button>()->onClick.Connect([open, index] { open(index); });
        };
        quorvel::battle::BattleServices::Get().changeScene = [this](const std::string& scene) {
            calls.push_back("scene:" + scene);
        };
    }

    void TearDown() override {
        engine::ServiceSlots::ClearAll();
        quorvel::shell::GameSession::Current().ResetAll();
        StaticDataFixture::TearDown();
    }

    // Gives the player an owned ally of definition `charID`; its instance.
    std::shared_ptr<quorvel::data::CharacterModel> OwnAlly(int charID) {
        auto& roster = Roster();
        quorvel::data::AllyHeroesDBModel row;
        row.charID = charID;
        row.level = 1;
        row.evolutionLevel = 1;
        row.indexHero = roster.listSupportCharacter.GetNewHeroIndex();
        roster.listAllyHeroesDB[row.indexHero] = std::make_shared<quorvel::data::AllyHeroesDBModel>(row);
        roster.AddNewAllies(row);
        return roster.GetAlliesHeroWithID(row.indexHero);
    }

    void SetCastle(int level, int left1 = 0, int right1 = 0, int left2 = 0, int right2 = 0) {
        auto* castle = quorvel::battle::CastleManager::GetInstance();
        castle->GetCastleData();
        auto& row = *castle->curCastleDBModel;
        row.level = level;
        row.leftHero1 = left1;
        row.rightHero1 = right1;
        row.leftHero2 = left2;
        row.rightHero2 = right2;
    }

    void Frames(int n) { engine_->RunFrames(n); }
};

}  // namespace hometest
