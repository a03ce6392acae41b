#pragma once
// A named call that a room declares for a room above it to fill.
//
// A room that needs something from a room it may not include declares a
// services struct of ServiceSlot members, each with its name. The program
// fills every slot in one place at start-up; a slot is a call like the
// std::function it holds. Calling a slot nobody filled never crashes: it
// writes one line naming the slot (an error in a debug build, a warning in a
// release build) the first time, and returns a default value.
//
// Every slot registers itself while it lives, so a test can run the
// program's wiring and list the slots it left empty (ServiceSlots::Empty).
// Main thread only, like the code that calls them.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ServiceSlotBase {
public:
    explicit ServiceSlotBase(std::string name);
    virtual ~ServiceSlotBase();
    ServiceSlotBase(const ServiceSlotBase&) = delete;
    ServiceSlotBase& operator=(const ServiceSlotBase&) = delete;

    const std::string& name() const { return name_; }
    virtual bool filled() const = 0;
    // How often the slot was filled since it was made or last emptied: a
    // second fill at start-up silently replaces the first.
    int fills() const { return fills_; }
    // Empties the slot (tests put the program back as they found it).
    virtual void clear() = 0;

protected:
    // The once-per-slot line for a call of an empty slot.
    void ReportEmptyCall() const;
    void CountFill(bool filled) { fills_ = filled ? fills_ + 1 : 0; }

private:
    std::string name_;
    int fills_ = 0;
    mutable bool reported_ = false;
};

template <class Signature>
class ServiceSlot;

template <class R, class... Args>
class ServiceSlot<R(Args...)> final : public ServiceSlotBase {
public:
    using Function = std::function<R(Args...)>;

    explicit ServiceSlot(std::string name) : ServiceSlotBase(std::move(name)) {}

    ServiceSlot& operator=(Function fn) {
        fn_ = std::move(fn);
        CountFill(static_cast<bool>(fn_));
        return *this;
    }

    bool filled() const override { return static_cast<bool>(fn_); }
    void clear() override {
        fn_ = nullptr;
        CountFill(false);
    }
    explicit operator bool() const { return filled(); }
    // The function itself, to hand on (empty when the slot is).
    const Function& function() const { return fn_; }

    R operator()(Args... args) const {
        if (!fn_) {
            ReportEmptyCall();
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return fn_(std::forward<Args>(args)...);
    }

private:
    Function fn_;
};

// The slots that exist now.
struct ServiceSlots {
    static std::vector<ServiceSlotBase*> All();
    // The names of the slots nobody filled, in the order they were made.
    static std::vector<std::string> Empty();
    // The names of the slots filled more than once since they were last emptied.
    static std::vector<std::string> FilledTwice();
    // Empties every slot.
    static void ClearAll();
};

}  // namespace engine
