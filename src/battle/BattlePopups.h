#pragma once
// The battle's own templates: the floating damage text, the win and lose
// popups and the pause popup, laid out in the game's skin.
namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::battle {

class GamePopupInGameController;
class ZoneBuffInfoUI;

// Registers the templates once per program.
void RegisterBattlePopups();
// The pause popup inside the popup host (hidden until the back key opens it).
engine::GameObject* BuildPausePopup(GamePopupInGameController& host);
// The held buffs of a zone run on a panel (hidden until shown).
ZoneBuffInfoUI* HeldBuffs(engine::GameObject* panel);

}  // namespace quorvel::battle
