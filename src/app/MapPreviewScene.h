#pragma once
// Scenes that show one map or castle screen on its own, on a throwaway save
// with some progress in it, for screenshots and a look in the window:
// "WorldMap", "ZonePopup", "RaidLevel", "RaidResult", "CastleScreen",
// "OldLevelList", "ZoneBuffChoice", "ZoneBuffPause" and "MaterialSources".
namespace quorvel::app {

void RegisterMapPreviewScenes();

}  // namespace quorvel::app
