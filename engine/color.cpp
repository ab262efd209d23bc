/*
 * Maps the colour codes 1 to 6 to fixed RGB values. Any other code, zero included, gives
 * std::nullopt, so no colour is set.
 */
#include "engine/color.h"

namespace besedka::engine {

std::optional<Rgb> ColorOfCode(ColorCode code) {
  switch (code) {
    case 1:
      return Rgb{192, 192, 192};  // silver
    case 2:
      return Rgb{0, 0, 0};  // black
    case 3:
      return Rgb{255, 255, 255};  // white
    case 4:
      return Rgb{255, 255, 0};  // yellow
    case 5:
      return Rgb{255, 0, 0};  // red
    case 6:
      return Rgb{0, 0, 255};  // blue
    default:
      return std::nullopt;
  }
}

}  // namespace besedka::engine
