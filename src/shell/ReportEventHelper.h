#pragma once
// Marks the start, win and loss of a campaign stage; writes log lines only.
namespace quorvel::shell {

class ReportEventHelper {
public:
    static void NewStageStart(int _level, int playCount);
    static void NewStageWin(int _level, int playCount, int time);
    static void NewStageLose(int _level, int playCount, int time);
};

}  // namespace quorvel::shell
