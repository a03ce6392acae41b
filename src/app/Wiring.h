#pragma once
// The one place where the program fills the service slots that the rooms
// declare for the rooms above them. Each room's slots are filled by its own
// function, in its own file under app/wiring/; WireServices calls them all.
// A test runs WireServices and fails on any slot left empty.
namespace quorvel::app {

// Every slot of every room. Safe to call again; each call sets the same calls.
void WireServices();

// The data layer's and the reward granter's hooks (start-up and reset steps,
// the loot-box counters, the catalogues of recipes and loot boxes).
void WireShell();
void WireData();
void WireRewards();
void WireBattle();
void WireHeroes();
void WireHome();
void WireScreens();
void WireOnline();
void WireStore();
void WireQuests();
void WireBossModes();
void WireTutorials();

// Shared by the wiring files: the popup host's received-rewards notice for
// coins and gems (nothing while there is no host).
void ShowAddMoneyNotice(int coins, int gems);
// True once after a push found a newer cloud save while a battle ran (the
// home hub then opens the cloud-save choice instead of pushing).
bool TakeCloudSaveChoice();

}  // namespace quorvel::app
