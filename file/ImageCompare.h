#pragma once

#include "model/RadioImage.h"

// std
#include <cstddef>
#include <string>
#include <vector>

// What differs between the image the program holds (the window's grid and combos, or a file)
// and the image a radio holds, in the grid's and the combos' words. The window's "Сравнить с
// радиостанцией" and "Записать и проверить" and the command line's verify all ask it, and
// report what it finds in the same words.

// One difference: where it is, and each side's value as the user reads it.
struct ImageDifference
{
    std::string where; // "Канал 7, «Частота RX»", "Настройка «Таймер TOT»", ...
    std::string ours;  // the program's (or the file's) side
    std::string radio; // the radio's side
    // The image bytes it is about (offsets in the 412-byte image); taking the other side's
    // value over copies exactly these.
    std::size_t offset = 0;
    std::size_t count = 0;
};

enum class CompareDetail
{
    // The cells' and the settings' texts alone: a CSV file carries no more.
    Texts,
    // Every byte the radio was or would be sent, one line per cell: a cell whose text agrees
    // but whose stored value does not shows the value (six decimals of a frequency, the code or
    // byte in hexadecimal); bytes 15..23 of a channel as one line; a setting likewise.
    EveryValue,
};

// Channel by channel, column by column, then the settings in the window's order; empty when
// the two agree as far as `detail` looks.
[[nodiscard]] std::vector<ImageDifference>
CompareImages(const RadioImage& ours, const RadioImage& radio, CompareDetail detail);
