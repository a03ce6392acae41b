#pragma once
// What the shell's popups need of the home popup hub: the hub registers
// itself while the home scene is loaded and clears the slot when it goes.
// Callers check that one is registered.
namespace quorvel {

class IGamePopupHub {
public:
    virtual ~IGamePopupHub() = default;
    // Closes the hub's current popup when one is open; false when none is.
    virtual bool CloseCurrentPopup() = 0;
    // Switches the hub's black filter off when it is on.
    virtual void HideBlackFilter() = 0;

    // The hub of the loaded home scene, or null.
    static IGamePopupHub* Current() { return current_; }
    static void Register(IGamePopupHub* hub) { current_ = hub; }
    // Clears the slot only when `hub` is the registered one.
    static void Unregister(IGamePopupHub* hub) {
        if (current_ == hub) current_ = nullptr;
    }

private:
    static inline IGamePopupHub* current_ = nullptr;
};

}  // namespace quorvel
