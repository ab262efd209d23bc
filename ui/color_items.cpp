/*
 * A fixed table of the colour items of the "Настройки" menu, grouped by what they colour and kept
 * in menu order. Each group opens with its "Window" item, which AddColorItems sets apart with a
 * separator. Background items hold a colour; text items hold a ColorCode from 1 to 6.
 */
#include "ui/color_items.h"

#include <array>

namespace besedka::ui {

namespace {

constexpr auto kDisplay = ColorTarget::kDisplayBackground;
constexpr auto kWindow = ColorTarget::kWindowBackground;
constexpr auto kUser = ColorTarget::kUserText;
constexpr auto kCpu = ColorTarget::kCpuText;

// The count must equal the number of entries: with fewer initializers, std::array would fill the
// rest with null names and captions.
constexpr std::array<ColorItem, 35> kItems{{
    {"Window1", "Window", kDisplay, 0xC0C0C0},
    {"N8", "Чёрный", kDisplay, 0x000000},
    {"N9", "Белый", kDisplay, 0xFFFFFF},

    {"Window4", "Window", kWindow, 0xC0C0C0},
    {"eal1", "Teal", kWindow, 0x008080},
    {"Aqua1", "Aqua", kWindow, 0x00FFFF},
    {"Black2", "Чёрный", kWindow, 0x000000},
    {"N30", "Серый", kWindow, 0x808080},
    {"N32", "Чуть ли не белый", kWindow, 0xFFFBF0},
    {"N24", "Белый", kWindow, 0xFFFFFF},
    {"N18", "Тёмно-жёлтый", kWindow, 0x808000},
    {"N25", "Жёлтый", kWindow, 0xFFFF00},
    {"N17", "Светло-жёлтый", kWindow, kSystemTooltipColor},
    {"N19", "Тёмно-красный", kWindow, 0x800000},
    {"N26", "Красный", kWindow, 0xFF0000},
    {"N22", "Тёмно-синий", kWindow, 0x000080},
    {"Blue2", "Синий", kWindow, 0x0000FF},
    {"N27", "Светло-синий", kWindow, 0xA6CAF0},
    {"N20", "Фиолетовый", kWindow, 0x800080},
    {"N28", "Розовый", kWindow, 0xFF00FF},
    {"N23", "Тёмно зелёный", kWindow, 0x008000},
    {"N29", "Зелёный", kWindow, 0x00FF00},
    {"N31", "Светло-зелёный", kWindow, 0xC0DCC0},

    {"Window2", "Window", kUser, 1},
    {"Black1", "Чёрный", kUser, 2},
    {"White1", "Белый", kUser, 3},
    {"Yellow1", "Жёлтый", kUser, 4},
    {"Red1", "Красный", kUser, 5},
    {"Blue1", "Синий", kUser, 6},

    {"Window3", "Window", kCpu, 1},
    {"N10", "Чёрный", kCpu, 2},
    {"N11", "Белый", kCpu, 3},
    {"N12", "Жёлтый", kCpu, 4},
    {"N13", "Красный", kCpu, 5},
    {"N14", "Синий", kCpu, 6},
}};

}  // namespace

// The table has static storage, so the item addresses that AddColorItems keeps in its handlers and
// in color_actions_ stay valid for the whole run.
std::span<const ColorItem> ColorItems() { return kItems; }

}  // namespace besedka::ui
