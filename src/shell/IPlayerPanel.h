#pragma once
// The home currency bar as the shell sees it: it registers itself while the
// home scene is loaded, and the shell asks it to show the profile again after
// changing it (a stamina tick, say).
namespace quorvel {

class IPlayerPanel {
public:
    virtual ~IPlayerPanel() = default;
    // Rewrites the bar's labels from the player's profile.
    virtual void UpdatePlayerData() = 0;

    static IPlayerPanel* Current() { return current_; }
    static void Register(IPlayerPanel* panel) { current_ = panel; }
    static void Unregister(IPlayerPanel* panel) {
        if (current_ == panel) current_ = nullptr;
    }

private:
    static inline IPlayerPanel* current_ = nullptr;
};

}  // namespace quorvel
