#pragma once
// Scenes that show the hero, item, craft and sale screens on a throwaway
// save holding heroes, allies, items, materials and recipes, for
// screenshots and a look in the window. The home hub opens on the tab of
// the screen, then the screen's popup opens:
//   "HeroesTab", "AlliesTab", "CraftTab", "CraftMaterials", "ItemPopup",
//   "ItemCompare", "ItemUpgrade", "EvolutionPopup", "SkillDetail",
//   "AllyEvolution", "AllyDetail", "SellPopup", "RewardDetail", "RecipeDetail",
//   "CraftReward", "SellScreen" and "UpgradePopup".
namespace quorvel::app {

void RegisterHeroesPreviewScenes();

}  // namespace quorvel::app
