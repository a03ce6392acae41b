#pragma once
// Small builders the boss-mode screens share, on top of the screen kit: the
// text of a key, a row of stars and a currency cell.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Color.h"
#include "shell/ScreenKit.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::bossmodes::kit {

using K = shell::ScreenKit;

// The text of a key in the player's language.
std::string Tr(const std::string& key);
// `count` stars of `size` side by side from (x, y); the row's object holds them as its children.
engine::GameObject* StarRow(engine::GameObject* parent, int count, float x, float y, float size, float gap);
// Shows the first `on` stars lit and the others dimmed.
void SetStars(engine::GameObject* row, int on);
// A currency cell: the icon over a dark pill with its amount (the amount label is its count).
battle::ItemEndGameRewardUI* CurrencyCell(engine::GameObject* parent, const char* icon, float x, float y, float w = 320,
                                          float h = 96);
// A stat line: a caption on the left and its value on the right.
engine::ui::Text* StatLine(engine::GameObject* parent, const std::string& caption, float x, float y, float w,
                           float h = 64);
// A scene started on its own (the developer's --scene) reads the static
// data as the launch does: a text-asset holder of the scene when the run has
// neither the game data nor a holder yet.
void EnsureStaticData();

}  // namespace quorvel::bossmodes::kit
