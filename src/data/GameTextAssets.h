#pragma once
// The holder of the nineteen text assets the static data is read from. The
// launch creates it in the start scene and marks it persistent; the covered
// scene change destroys it, so it exists from the launch until the first
// scene change.
//
// The manifest below names the assets; each is the resource
// "<folder>/<name>" (default folder "data", extensions as engine::Resources
// tries them for text).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace quorvel::data {

class GameTextAssets : public engine::Component {
public:
    static constexpr std::array<std::string_view, 19> kManifest = {"game_configuration",
                                                                   "gameCharacters",
                                                                   "gameAllies",
                                                                   "GameItemsWeapon",
                                                                   "GameItemsArmor",
                                                                   "GameItemsArtifact",
                                                                   "GameItemsMaterial",
                                                                   "gameEnemies",
                                                                   "ListAllLevel",
                                                                   "ListCompleteQuest",
                                                                   "ListDailyQuest",
                                                                   "game_craft_weapon_recipe",
                                                                   "game_craft_armor_recipe",
                                                                   "game_craft_artifact_recipe",
                                                                   "game_craft_material_recipe",
                                                                   "TreasureBox",
                                                                   "gameCastle",
                                                                   "dailyEvent",
                                                                   "eventPrize"};
    static constexpr std::string_view kDefaultFolder = "data";

    // The holder of this run, or null outside the launch.
    static GameTextAssets* GetInstance() { return engine::SceneInstance<GameTextAssets>::Get(); }

    // Reads every manifest asset that exists under `folder` of the asset
    // root. Missing ones stay unset (and fail the loader that needs them).
    // Returns the number of assets found.
    int LoadFromResources(std::string_view folder = kDefaultFolder);
    // Assigns one asset's text (the scene wiring; tests).
    void SetText(std::string_view name, std::string text);
    void Clear();
    // The text of one manifest asset, or null when it is not set.
    const std::string* Get(std::string_view name) const;

    const std::string* GetGameConfig() const { return Get("game_configuration"); }
    const std::string* GetGameCharacters() const { return Get("gameCharacters"); }
    const std::string* GetGameAllies() const { return Get("gameAllies"); }
    const std::string* GetGameItemsWeapon() const { return Get("GameItemsWeapon"); }
    const std::string* GetGameItemsArmor() const { return Get("GameItemsArmor"); }
    const std::string* GetGameItemsArtifact() const { return Get("GameItemsArtifact"); }
    const std::string* GetGameItemsMaterial() const { return Get("GameItemsMaterial"); }
    const std::string* GetgameEnemies() const { return Get("gameEnemies"); }
    const std::string* GetListAllLevel() const { return Get("ListAllLevel"); }
    const std::string* GetListCompleteQuest() const { return Get("ListCompleteQuest"); }
    const std::string* GetListDailyQuest() const { return Get("ListDailyQuest"); }
    const std::string* GetGame_craft_weapon_recipe() const { return Get("game_craft_weapon_recipe"); }
    const std::string* GetGame_craft_armor_recipe() const { return Get("game_craft_armor_recipe"); }
    const std::string* GetGame_craft_artifact_recipe() const { return Get("game_craft_artifact_recipe"); }
    const std::string* GetGame_craft_material_recipe() const { return Get("game_craft_material_recipe"); }
    const std::string* GetTreasureBox() const { return Get("TreasureBox"); }
    const std::string* GetGameCastle() const { return Get("gameCastle"); }
    const std::string* GetDailyEvent() const { return Get("dailyEvent"); }
    const std::string* GetListEventPrize() const { return Get("eventPrize"); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace quorvel::data
