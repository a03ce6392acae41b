#include "tutorials/Tutorials.h"

#include "tutorials/CastleGuides.h"
#include "tutorials/FirstBattle.h"
#include "tutorials/TutorialTemplates.h"

namespace quorvel::tutorials {

void RegisterTutorialsScenes() {
    RegisterTutorialScene();
    RegisterTutorialTemplates();
    RegisterCastleGuideTemplate();
}

}  // namespace quorvel::tutorials
