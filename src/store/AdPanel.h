#pragma once
// The full-screen panel a stand-in ad plays on: the game's own art, a title,
// a countdown and a close button, over everything else.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class AdPanel : public engine::Component {
public:
    // Opens the panel for `seconds` of real time. `finished(watched)` runs
    // once: watched is true when the countdown ran out, false when the close
    // button (or an early close) ended it first.
    static AdPanel* Open(bool rewarded, float seconds, float closeAfter, std::function<void(bool)> finished);
    static AdPanel* GetInstance() { return engine::SceneInstance<AdPanel>::Get(); }

    // The close button.
    void Close();
    float remaining() const { return remaining_; }

    engine::Ref<engine::ui::Text> countdown;
    engine::Ref<engine::ui::Text> note;

protected:
    void OnDestroy() override;

private:
    engine::Routine Play(float seconds, float closeAfter);
    void Finish(bool watched);
    bool rewarded_ = false;
    bool done_ = false;
    float remaining_ = 0;
    std::function<void(bool)> finished_;
};

}  // namespace quorvel::store
