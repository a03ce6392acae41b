#pragma once
// The castle tab's page: the castle with its five line-up slots, the team
// combat power, the hero and ally lists beside it and the way to the castle
// upgrade screen.
namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::home {

class CastleSlotUI;

// Builds the page into `page`; the castle screen opens under `screenParent`.
CastleSlotUI* BuildLineupPage(engine::GameObject* page, engine::GameObject* screenParent);

}  // namespace quorvel::home
