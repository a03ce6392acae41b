/*
 * Supplies known JSON definitions to the game's own managers, so tests can run the real load on
 * content small enough to check. SetUp prepares the session, the engine and the asset texts and
 * leaves the load to Start. A test that needs other texts or save rows puts them in place before
 * calling Start, which drops the managers and builds them again. Roster, Profile and Db look their
 * objects up on each call; a reference taken from them should not be kept across a Start.
 */
#pragma once
// A save database in a fresh data folder (SaveFixture) plus a text-asset
// holder filled with small fixture definitions, and a helper that (re)starts
// the static data the way the launch does.
#include <memory>
#include <string>

#include "app/GameStartUp.h"
#include "data/ContentRules.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/GameTextAssets.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "data/SaveFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "home/CraftManager.h"
#include "rewards/GameItemManager.h"
#include "store/LootBoxManager.h"

namespace datatest {

using namespace quorvel::data;
using namespace quorvel::home;
using namespace quorvel::rewards;
using namespace quorvel::store;

// The three evolution rows scale with their number: row 2 has maxLevel 40 and damage 20. The ally
// flag changes nothing but the name, so "Ally 1" and "Hero 1" share charID 1 and the name tells
// which list a character came from.
inline std::string HeroJson(int id, bool ally) {
    std::string evo;
    for (int e = 1; e <= 3; ++e) {
        // The comma goes before each row except the first, which keeps the array valid JSON.
        if (e > 1) evo += ",";
        evo += R"({"level":)" + std::to_string(e) + R"(,"maxLevel":)" + std::to_string(20 * e) + R"(,"damage":)" +
               std::to_string(10 * e) + R"(,"atkRate":1,"blood":100,"_levelUpModel":{"damage":1}})";
    }
    return R"({"name":")" + std::string(ally ? "Ally " : "Hero ") + std::to_string(id) + R"(","charID":)" +
           std::to_string(id) + R"(,"level":1,"evolutionLevel":1,"characterTypes":"Archer","evolutionList":[)" + evo +
           R"(],"skillList":[{"skillID":1,"level":1},{"skillID":2,"level":1},{"skillID":3,"level":1}]})";
}

// Writes 100 entries, ten ids in each of ten zones. The id restarts at 1 in each zone, so it takes
// zone and id together to name a level: zone 3, id 7 has the path "Level_3_7.json".
inline std::string LevelListJson() {
    std::string out = R"({"listLevelSaveModel":[)";
    bool first = true;
    for (int z = 1; z <= 10; ++z) {
        for (int s = 1; s <= 10; ++s) {
            if (!first) out += ",";
            first = false;
            out += R"({"id":)" + std::to_string(s) + R"(,"zoneID":)" + std::to_string(z) +
                   R"(,"levelJsonPath":"Level_)" + std::to_string(z) + "_" + std::to_string(s) + R"(.json"})";
        }
    }
    return out + "]}";
}

class StaticDataFixture : public SaveFixture {
protected:
    // The fixture's definitions are a small part of the game's content.
    quorvel::data::ContentRules::PartialContent partialContent_;
    // Held by pointer so that SetUp and TearDown decide when the engine starts and ends.
    std::unique_ptr<engine::Engine> engine_;
    // Not owned here; the component sits on an object made during SetUp and must not be used after
    // TearDown.
    GameTextAssets* assets = nullptr;

    void SetUp() override {
        // The base comes first because it points the data folder, preferences and clock at this
        // test before any manager can be built.
        SaveFixture::SetUp();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(11);
        DropManagers();
        quorvel::app::GameStartUp::Install();
        engine_ = std::make_unique<engine::Engine>();
        assets = engine::GameObject::Create("GameTextAssets")->AddComponent<GameTextAssets>();
        FillAssets();
    }

    void TearDown() override {
        // The managers go while the engine still exists. The base comes last, since it runs queued
        // work before it unsets the data folder.
        DropManagers();
        engine_.reset();
        SaveFixture::TearDown();
    }

    static void DropManagers() { quorvel::shell::GameSession::Current().ResetAll(); }

    // Item ids tie these texts together: recipe 1 makes item 1 from three of item 601, and the
    // treasure box hands out 601 too. Changing an id in one text means changing it in the others.
    void FillAssets() {
        assets->SetText(
            "game_configuration",
            R"({"initialCoins":500,"initialDiamond":50,"initialEnergy":100,"initialLevel":1,"initialViplevel":1})");
        // Heroes and allies both use charIDs 1 and 2, so an id has meaning only within its own
        // list.
        assets->SetText("gameCharacters",
                        R"({"listCharacters":[)" + HeroJson(1, false) + "," + HeroJson(2, false) + "]}");
        assets->SetText("gameAllies", R"({"listCharacters":[)" + HeroJson(1, true) + "," + HeroJson(2, true) + "]}");
        assets->SetText("GameItemsWeapon", R"({"listItemModel":[
            {"itemID":1,"name":"Bow","itemType":"Weapon","characterType":"Archer","maxLevelUpgrade":10,"damage":5},
            {"itemID":2,"name":"Staff","itemType":"Weapon","characterType":"All","maxLevelUpgrade":10}]})");
        assets->SetText(
            "GameItemsArmor",
            R"({"listItemModel":[{"itemID":201,"itemType":"Armor","characterType":"Knight","maxLevelUpgrade":10}]})");
        assets->SetText(
            "GameItemsArtifact",
            R"({"listItemModel":[{"itemID":401,"itemType":"Artifact","characterType":"Magic","maxLevelUpgrade":10}]})");
        assets->SetText("GameItemsMaterial", R"({"listItemModel":[
            {"itemID":601,"itemType":"Material","characterType":"Material","maxLevelUpgrade":1},
            {"itemID":602,"itemType":"Material","characterType":"Material","maxLevelUpgrade":1}]})");
        assets->SetText("gameEnemies", R"({"listEnemy":[{"charID":1,"blood":50,"damage":4}]})");
        assets->SetText("ListAllLevel", LevelListJson());
        // Both quest lists are present but empty, so a quest test has to set its own text.
        assets->SetText("ListCompleteQuest", R"({"listQuestModel":[]})");
        assets->SetText("ListDailyQuest", R"({"listQuestModel":[]})");
        // Recipe 2 has an empty ingredient list and no characterType, next to the fully written
        // recipe 1.
        assets->SetText("game_craft_weapon_recipe", R"({"listCraftModel":[
            {"craftId":1,"itemID":1,"characterType":"Archer","listCraftItems":[{"itemId":601,"numbItem":3}]},
            {"craftId":2,"itemID":2,"listCraftItems":[]}]})");
        assets->SetText(
            "game_craft_armor_recipe",
            R"({"listCraftModel":[{"craftId":201,"itemID":201,"characterType":"Knight","listCraftItems":[{"itemId":1,"numbItem":2}]}]})");
        // Recipes 401 and 402 make the same item, so craftId and itemID cannot stand for each
        // other. 402 leaves its ingredient list out altogether.
        assets->SetText("game_craft_artifact_recipe", R"({"listCraftModel":[
            {"craftId":401,"itemID":401,"characterType":"Magic","listCraftItems":[{"itemId":602,"numbItem":1}]},
            {"craftId":402,"itemID":401,"characterType":"Magic"}]})");
        assets->SetText(
            "game_craft_material_recipe",
            R"({"listCraftModel":[{"craftId":601,"itemID":601,"characterType":"Material","listCraftItems":[{"itemId":602,"numbItem":1}]}]})");
        assets->SetText("TreasureBox", R"({"listTreaSureModel":[
            {"id":2,"name":"Silver","normalRare":100,"treasureType":"Silver","raidTicketNormal":3,
             "listItemsNormal":[{"numb":4,"dropRate":100,"items":{"itemID":601,"bonusItemTypes":"Material"}}]}]})");
    }

    // The launch's load: drops every manager and the player store, then builds
    // the static data and the roster from the save.
    quorvel::data::GameDataManager& Start() {
        // Queued player-store writes must run before the store is dropped, or the new load would
        // read the save without them.
        NextFrame();
        DropManagers();
        return *quorvel::data::GameDataManager::GetInstance();
    }

    // GetInstance builds the manager if none exists, so calling this before Start also triggers
    // the load.
    quorvel::data::PlayerData& Roster() { return *quorvel::data::GameDataManager::GetInstance()->playerData; }
    PlayerDataModel& Profile() { return *Roster()._playerdata; }
    DataService& Db() { return *quorvel::data::PlayerManager::GetInstance()->ds; }
};

}  // namespace datatest
