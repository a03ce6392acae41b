#pragma once
// A typed multicast signal. Connect returns a token; disconnecting with a
// token that is not (or no longer) connected does nothing. Handlers may
// connect or disconnect while the signal is being emitted: a handler removed
// during an emit is not called afterwards, one added is called from the next
// emit on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SignalToken = uint64_t;

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    SignalToken Connect(Handler handler) {
        SignalToken token = ++lastToken_;
        slots_.push_back({token, std::move(handler)});
        return token;
    }

    void Disconnect(SignalToken token) {
        for (auto& s : slots_)
            if (s.token == token) s.token = 0;
        if (emitting_ == 0) Compact();
    }

    void Clear() {
        for (auto& s : slots_) s.token = 0;
        if (emitting_ == 0) Compact();
    }

    bool IsConnected(SignalToken token) const {
        if (token == 0) return false;
        for (auto& s : slots_)
            if (s.token == token) return true;
        return false;
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& s : slots_)
            if (s.token != 0) ++n;
        return n;
    }

    template <class... CallArgs>
    void Emit(CallArgs&&... args) {
        ++emitting_;
        struct Guard {
            Signal* self;
            ~Guard() {
                if (--self->emitting_ == 0) self->Compact();
            }
        } guard{this};
        const size_t n = slots_.size();  // handlers added now wait for the next emit
        for (size_t i = 0; i < n; ++i) {
            if (slots_[i].token == 0) continue;
            Handler h = slots_[i].handler;  // a copy: the slot may go away inside
            h(args...);
        }
    }

    template <class... CallArgs>
    void operator()(CallArgs&&... args) {
        Emit(std::forward<CallArgs>(args)...);
    }

private:
    struct Slot {
        SignalToken token;
        Handler handler;
    };

    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.token == 0; });
    }

    std::vector<Slot> slots_;
    SignalToken lastToken_ = 0;
    int emitting_ = 0;
};

}  // namespace engine
