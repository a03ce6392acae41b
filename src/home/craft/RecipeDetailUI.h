#pragma once
// The recipe detail: declared with the recipe list.
#include "home/craft/ItemRecipeUI.h"
