#pragma once
// The flags that drive the "new" marks of the home screens: raised by reward
// granting and crafting, cleared by the screens that show the new content.
struct NewContentFlags {
    static inline bool changeItem = false;
    static inline bool changeAllies = false;
    static inline bool changeHero = false;
    static inline bool changeItemRecipe = false;
};
