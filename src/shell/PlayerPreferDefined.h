#pragma once
// Preference keys of the settings, each an integer.
namespace quorvel::shell {

struct PlayerPreferDefined {
    // Which side of the battle screen holds the skill buttons (default 0).
    static constexpr const char* SKILL_AREA = "SKILL_AREA";
    // 1: 60 frames per second, 0: 30 (default 1).
    static constexpr const char* HIGH_FRAME_RATE = "HIGH_FRAME_RATE";
    // Whether local notifications are wanted (default 1).
    static constexpr const char* REVICE_LOCAL_NOTIFICATION = "REVICE_LOCAL_NOTIFICATION";
};

}  // namespace quorvel::shell
