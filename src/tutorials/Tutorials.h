#pragma once
// The guided introduction's scenes and templates.

namespace quorvel::tutorials {

// "TutorialScene" and the home tutorial popup; once per program.
void RegisterTutorialsScenes();

}  // namespace quorvel::tutorials
