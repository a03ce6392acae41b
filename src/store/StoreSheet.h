#pragma once
// The local store's purchase sheet: what the phone store would show over the
// game when a purchase starts. It names the product and its price and asks
// for the answer the stand-in gives: Approve, Cancel or Fail. It sits above
// every scene and popup; the back key counts as Cancel.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "store/LocalStoreService.h"

namespace quorvel::store {

class StoreSheet : public engine::Component {
public:
    using Answer = LocalStoreService::Answer;

    static StoreSheet* Open(const std::string& product, const std::string& price, std::function<void(Answer)> answer);
    static StoreSheet* GetInstance() { return engine::SceneInstance<StoreSheet>::Get(); }
    static void CloseCurrent();

    void Choose(Answer a);

protected:
    void OnDestroy() override;

private:
    std::function<void(Answer)> answer_;
};

}  // namespace quorvel::store
