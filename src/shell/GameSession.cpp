#include "shell/GameSession.h"

namespace quorvel {

GameSession& GameSession::Current() {
    static GameSession session;
    return session;
}

void GameSession::ResetAll() {
    // Taken out first: a manager's destructor may reach the session, and a
    // manager it builds belongs to the next run.
    std::vector<Place> ending = std::move(places_);
    places_.clear();
    while (!ending.empty()) ending.pop_back();
}

}  // namespace quorvel
