#pragma once
// The static-data fixture with the map screens' templates, a canvas to put
// them on, levels given as models (no level files), and the alerts and scene
// changes the screens ask for, recorded.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "data/StaticDataFixture.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "home/HomeServices.h"
#include "home/map/MapServices.h"
#include "home/map/MapTemplates.h"

namespace maptest {

class MapFixture : public datatest::StaticDataFixture {
protected:
    std::vector<std::string> alerts;
    std::vector<std::string> scenes;
    engine::GameObject* canvas = nullptr;

    void SetUp() override {
        StaticDataFixture::SetUp();
        Start();
        quorvel::home::RegisterMapTemplates();
        auto& services = quorvel::home::MapServices::Get();
        services.showAlert = [this](const std::string&, const std::string& text) { alerts.push_back(text); };
        services.showAlertNoCoins = [this] { alerts.push_back("no coins"); };
        services.showAlertNoGem = [this] { alerts.push_back("no gems"); };
        // The map screens ask for their tutorial hand; the guides are not part of these tests.
        quorvel::home::HomeServices::Get().reloadMapTutorial = [](engine::GameObject*) {};
        quorvel::battle::BattleServices::Get().changeScene = [this](const std::string& scene) {
            scenes.push_back(scene);
        };
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    void TearDown() override {
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }

    // A level of zone `zone`, stage `stage` in the level cache, and its index entry.
    std::shared_ptr<quorvel::data::LevelModel> CachedLevel(int zone, int stage,
                                                           std::shared_ptr<quorvel::data::LevelSaveModel>& entry) {
        entry = quorvel::data::GameDataManager::GetInstance()->GetListLevelSave().GetLevel(zone, stage);
        auto level = std::make_shared<quorvel::data::LevelModel>();
        level->zoneId = zone;
        level->id = stage;
        level->dailyPlay = 10;
        level->stamina = 5;
        quorvel::data::MapManager::GetInstance()->dictAllLevel[entry->levelJsonPath] = level;
        return level;
    }

    template <class T>
    T* Make(const char* name) {
        engine::GameObject* g = engine::Templates::Instantiate(name, canvas);
        return g ? g->GetComponent<T>() : nullptr;
    }
};

}  // namespace maptest
