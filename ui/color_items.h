#pragma once

#include <cstdint>
#include <span>

namespace besedka::ui {

/// What a colour item of the "Настройки" menu colours.
enum class ColorTarget {
  kDisplayBackground,  // "Цвет фона 1": marked, applied by Timer5's next tick
  kWindowBackground,   // "Цвет фона 2": applied at once, never marked
  kUserText,           // "User": marked, sets UserColorCode
  kCpuText,            // "Cpu": marked, sets CpuColorCode
};

/// A background taken from the system's tooltip colour when chosen.
constexpr std::uint32_t kSystemTooltipColor = 0x1000000;

/// One colour item: its object name, its caption (UTF-8), what it colours,
/// and the colour: 0xRRGGBB (or kSystemTooltipColor) for a background, the
/// ColorCode for a text colour.
struct ColorItem {
  const char* name;
  const char* caption;
  ColorTarget target;
  std::uint32_t color;
};

/// The 35 colour items, each group in its menu order.
std::span<const ColorItem> ColorItems();

}  // namespace besedka::ui
