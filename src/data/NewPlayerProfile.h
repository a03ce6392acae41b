#pragma once
// The profile row a new player starts with, made in this one place for the
// first start of a save, the reset of all progress and the accounts the local
// game server makes: the game configuration's coins, gems, stamina, level and
// VIP level; hero 1 as the main hero; zone 1 with no stage played; login day 1
// with no last play, so the first daily-login check takes the first-login
// branch; no tutorial step, quest or daily quest; the one-time gem
// compensation marked as given. Every other column is zero or empty.
#include <string>

#include "data/GameConfiguration.h"
#include "data/PlayerDataModel.h"

namespace quorvel::data {

PlayerDataModel NewPlayerProfile(const GameConfiguration& config, std::string name);

}  // namespace quorvel::data
