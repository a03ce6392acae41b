#pragma once
// The two change hooks writers call after they change the save: both do
// nothing. The first hook object to start becomes the instance; a second one
// destroys its own object.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"

namespace quorvel::data {

class SaveGameQuorvelManager : public engine::Component {
public:
    static SaveGameQuorvelManager* GetInstance() { return engine::SceneInstance<SaveGameQuorvelManager>::Get(); }

    void ChangeDataOnDB(const std::string& tableName);
    void CheckData();

    // Calls ChangeDataOnDB on the instance when there is one.
    static void NotifyChange(const std::string& tableName);

protected:
    void Start() override;

private:
};

}  // namespace quorvel::data
