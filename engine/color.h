#pragma once

#include <cstdint>
#include <optional>

namespace besedka::engine {

/// The one-byte code that selects the colour of a line added to the dialog
/// display: 1 silver, 2 black, 3 white, 4 yellow, 5 red, 6 blue; any other
/// value selects no colour.
using ColorCode = std::uint8_t;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// The colour of a code, or std::nullopt for a code outside 1..6.
std::optional<Rgb> ColorOfCode(ColorCode code);

}  // namespace besedka::engine
