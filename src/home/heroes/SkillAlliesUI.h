#pragma once
// Declared with the skill icon.
#include "home/heroes/SkillUIController.h"
