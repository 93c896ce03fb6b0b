// SPDX-License-Identifier: GPL-3.0-or-later
// The three sound groups: spoken praise, effects and music loops.
#pragma once

#include <string>

namespace snd {

// Speaks the praise words with espeak-ng; false with a message when it cannot run.
bool MakeSpeech(const std::string& dir, std::string* error);
void MakeEffects(const std::string& dir);
void MakeMusic(const std::string& dir);

}  // namespace snd
