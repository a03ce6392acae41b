#include "shell/GameSession.h"

namespace quorvel::shell {
namespace {

// Constant-initialised: at exit it goes after everything that was built at
// run time, as the managers' own static pointers did before.
constinit GameSession session;

}  // namespace

GameSession& GameSession::Current() { return session; }

void GameSession::ResetAll() {
    // Taken out first: a manager's destructor may reach the session, and a
    // manager it builds belongs to the next run.
    std::vector<Place> ending = std::move(places_);
    places_.clear();
    while (!ending.empty()) ending.pop_back();
}

}  // namespace quorvel::shell
