#pragma once
// The hero, item, craft and sale screens of the home: the heroes and craft
// tab pages the hub builds, and the templates of their popups and scenes
// (the item popup, the evolution popup, the ally evolution screen, the
// popup host's item detail, sale and hero detail popups, the battle's
// upgrade popup and the sale scene "ShopScene"), registered once before the
// popup host is made.
#include "home/HomeNames.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::home {

class HeroHomeTab;
class CraftTabController;

// The heroes tab page: the main-hero and ally sides over the item grid.
// `screens` is where the screens a tab opens go (the ally evolution).
HeroHomeTab* BuildHeroesPage(engine::GameObject* page, engine::GameObject* screens);
// The craft tab page: the crafting panel over the recipe list, and the materials.
CraftTabController* BuildCraftPage(engine::GameObject* page);

void RegisterHeroScreens();

}  // namespace quorvel::home
