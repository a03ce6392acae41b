#pragma once
// quorvel-tools synth [--out DIR] [--list]: the game's sound effects and its
// two music loops, generated as mono 16-bit WAV files at 22.05 kHz.
#include <string>
#include <string_view>
#include <vector>

int RunSynth(const std::vector<std::string_view>& args);

// The names of every generated sound (music tracks as "music/<name>").
std::vector<std::string> SynthSoundNames();
