#pragma once
// The recipe list: declared with its cells.
#include "home/craft/ItemRecipeUI.h"
