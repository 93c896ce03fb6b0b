// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the stored options: whole numbers in range, or the default.
#include "ui/options.h"

#include <charconv>
#include <string>

#include "state/game.h"

namespace flumox {

// The whole text must parse as an int32 in [lo, hi], or else fallback is returned. For example,
// "2x" or "5" for Difficulty (1 to 3) both give 1.
int16_t ReadOption(const Game& game, const char* key, int16_t fallback, int16_t lo, int16_t hi) {
  const std::string text = game.stores.GameData.GetSetting(kOptionsSection, key, Value::Integer(fallback));
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return fallback;
  return static_cast<int16_t>(value);
}

// This is the same whole-text parse with no range check. A number too large for int32 fails
// from_chars and gives fallback.
int32_t ReadLongOption(const Game& game, const char* key, int32_t fallback) {
  const std::string text = game.stores.GameData.GetSetting(kOptionsSection, key, Value::Long(fallback));
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return (ec == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

void ReadStoredChoices(Game& game) {
  // Any stored number from kModePuzzle to kModeArcade is cast to GameModeId as it stands.
  game.app.GameMode = static_cast<GameModeId>(ReadOption(game, "Mode", kDefaultMode, kModePuzzle, kModeArcade));
  game.app.Difficulty = ReadOption(game, "Difficulty", kDefaultDifficulty, 1, kLastDifficulty);
  game.app.TileSet = ReadOption(game, "TileSet", kDefaultTileSet, 0, kLastTileSet);
}

}  // namespace flumox
