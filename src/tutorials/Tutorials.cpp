#include "tutorials/Tutorials.h"

#include "tutorials/FirstBattle.h"
#include "tutorials/TutorialTemplates.h"

namespace quorvel::tutorials {

void RegisterTutorialsScenes() {
    RegisterTutorialScene();
    RegisterTutorialTemplates();
}

}  // namespace quorvel::tutorials
