/*
 * Logs one fixed line for each stage start, win or loss; the level, play count and time are not
 * written.
 */
#include "shell/ReportEventHelper.h"

#include "engine/Log.h"

namespace quorvel::shell {

void ReportEventHelper::NewStageStart(int, int) { engine::Log::Info("StartCampaignLevel Ex"); }

void ReportEventHelper::NewStageWin(int, int, int) { engine::Log::Info("WinCampaignLevel Ex"); }

void ReportEventHelper::NewStageLose(int, int, int) { engine::Log::Info("LoseCampaignLevel Ex"); }

}  // namespace quorvel::shell
