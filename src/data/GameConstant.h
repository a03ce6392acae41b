/*
 * Compile-time constants held as static members of one struct, so they need neither an instance
 * nor a definition in a source file. The arrays are read by position, which makes the order of
 * their entries part of their meaning.
 */
#pragma once
// Fixed values: scene names, preference keys, date forms, pack ids, colour
// codes, zone and boss names.
#include <array>
#include <string_view>

namespace quorvel::data {

struct GameConstant {
    static constexpr std::string_view firstOpenApp = "firstOpenApp";
    // The first colour has six hex digits and the others eight, so whatever parses them must
    // accept both lengths.
    static constexpr std::array<std::string_view, 4> colorItemCenter = {"#B3B3B3", "#2C58DB90", "#C700FF8B",
                                                                        "#FF64008B"};
    static constexpr std::array<std::string_view, 4> colorItemBoder = {"#B3B3B3", "#3E6FFFFF", "#C558FFFF",
                                                                       "#FFD858FF"};
    // Same order as GameItemsType, so index 2 gives "Epic" for GameItemsType::Epic.
    static constexpr std::array<std::string_view, 4> RarityText = {"Common", "Rare", "Epic", "Legendary"};
    // Five entries: the fourth tip is drawn twice as often.
    static constexpr std::array<std::string_view, 5> tipText = {"loading_tip1", "loading_tip2", "loading_tip3",
                                                                "loading_tip4", "loading_tip4"};
    // Indexed from 0: "Mirkwood" is 0 and "Dead Swamp II" is 9, the last valid index.
    static constexpr std::array<std::string_view, 10> zoneName = {
        "Mirkwood",       "Dead Swamp",  "Plateau of Gorgoroth", "Last Desert", "Misty Mountains",
        "Ices Mountains", "Dead Desert", "Plateau Wind",         "Dark Forest", "Dead Swamp II"};
    // The ids on these four lines run from 40 to 50 without a gap or a repeat; a new one must not
    // reuse a number.
    static constexpr int epicArcherPack = 40, epicKnightPack = 41, epicPriestPack = 42;
    static constexpr int legendaryArcherPack = 43, legendaryKnightPack = 44, legendaryPriestPack = 45;
    static constexpr int millionCoins1 = 46, millionCoins2 = 47, millionCoins3 = 48, millionCoins4 = 49;
    static constexpr int mageHero = 50;
    static constexpr std::array<int, 9> alliesUIScale = {140, 140, 140, 140, 130, 140, 140, 140, 120};
    static constexpr std::array<std::string_view, 4> BossName = {"Mother Thorn", "Stone Golem", "Azuhan", "Black hand"};
    static constexpr std::string_view dateTimeFormat = "MM/dd/yyyy HH:mm:ss";
    // Differs from dateTimeFormat by the trailing tt, so the two patterns are not interchangeable
    // when text is written with one and read with the other.
    static constexpr std::string_view dateTimeFormat2 = "MM/dd/yyyy HH:mm:ss tt";
    static constexpr std::string_view NEWDAY = "Event_Quest_New_Day";
    static constexpr int BOSS_PVP_WIN_REWARD = 5, BOSS_PVP_LOSE_REWARD = 2;
    static constexpr int WEAPON_DEFAULT = 1;
    static constexpr bool QUEST_ONCHAIN = false;
    static constexpr bool SYN_DATA = true;
    static constexpr std::string_view SYN_DATA_FLAG = "data.syn";
    // The splash, home and tutorial names are repeated as defaults in GameDataManager, so a
    // renamed scene has to be changed in both places.
    static constexpr std::string_view SC_SPLASH = "Splash", SC_HOME = "Home_scene_2", SC_SYNC = "SynDataScene",
                                      SC_TUT = "TutorialScene", SC_PLAY = "GamePlayScene";
    // The VIP level of a player without VIP.
    static constexpr int startVipLevel = 1;
};

}  // namespace quorvel::data
