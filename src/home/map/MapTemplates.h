#pragma once
// The map and castle screens as engine templates, under the names of
// home/HomeNames.h: the world map, the level popup, the raid result, the
// castle screen and the older level list.
#include <memory>

#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::home {

// Registers every template once (later calls do nothing) and lets a zone
// run open its first stage in the level popup.
void RegisterMapTemplates();

// The one way the map screens open the level popup: the popup already in the
// scene, or a new one from its template on the canvas of `near` (else the
// scene's first canvas), brought to the front, shown and filled.
void OpenRaidLevelPopup(std::shared_ptr<data::LevelModel> level, std::shared_ptr<data::LevelSaveModel> save,
                        engine::GameObject* near = nullptr);

}  // namespace quorvel::home
