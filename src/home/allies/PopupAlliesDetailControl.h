#pragma once
// The popup host's hero and ally detail: declared with the ally detail panel.
#include "home/allies/HeroSupportDetailUI.h"
