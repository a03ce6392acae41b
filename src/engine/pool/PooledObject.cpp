/*
 * Reports a member's destruction to its pool manager, then drops the pointer so that it happens
 * once.
 */
#include "engine/pool/PooledObject.h"

#include "engine/pool/PoolManager.h"

namespace engine {

void PooledObject::OnDestroy() {
    if (manager_) manager_->Forget(this);
    manager_ = nullptr;
}

}  // namespace engine
