#pragma once
// The builders behind the map and castle templates, and the pieces of the
// skin they share (reward cells, the star row).
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "shell/Lang.h"

namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::home::builders {

inline std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

void WorldMap(engine::GameObject& root);
void RaidLevelPopup(engine::GameObject& root);
void RaidResultPopup(engine::GameObject& root);
void CastleScreen(engine::GameObject& root);
void OldLevelList(engine::GameObject& root);
void MaterialSources(engine::GameObject& root);

// A reward cell at (x, y): rarity frame, icon, count in the corner, name below.
battle::ItemEndGameRewardUI* RewardCell(engine::GameObject* parent, float x, float y, float size,
                                        const std::string& icon);
// A row of `count` star images of `size`, starting at (x, y).
std::vector<engine::Ref<engine::ui::Image>> StarRow(engine::GameObject* parent, int count, float x, float y, float size,
                                                    float gap);

}  // namespace quorvel::home::builders
