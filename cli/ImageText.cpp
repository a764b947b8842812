/*
 * Turns radio images into plain text for the command line: a list of differences between two
 * images, and an aligned table of the channels followed by the settings. The table is built column
 * by column, with each column's width taken from its widest cell in characters, so UTF-8 captions
 * and values line up.
 */
#include "ImageText.h"

#include "CliTexts.h"
#include "file/ImageCompare.h"
#include "model/ShownTexts.h"

// std
#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Characters, not bytes: the texts are UTF-8 and mostly Cyrillic.
std::size_t Width(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "Частота" is 14
        // bytes but width 7.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::vector<std::string> ImageDifferences(const RadioImage& file, const RadioImage& radio,
                                          bool textsOnly)
{
    std::vector<std::string> lines;
    // Each difference becomes one line; an empty vector means the images match at the chosen
    // detail.
    for (const ImageDifference& difference :
         CompareImages(file, radio, textsOnly ? CompareDetail::Texts : CompareDetail::EveryValue))
        lines.push_back(difference.where + ": " + std::string(Tr(Texts::kInFile)) + " " +
                        difference.ours + ", " + std::string(Tr(Texts::kInRadio)) + " " +
                        difference.radio);
    return lines;
}

std::string ShowImageText(const RadioImage& image)
{
    // Entry 0 of each column is its caption, so every column holds kChannelCount + 1 cells and one
    // line index reads across all columns.
    std::array<std::vector<std::string>, kColumnCount> cells;
    for (int column = 0; column < kColumnCount; ++column)
        cells[column].emplace_back(Tr(kColumnCaptions[column]));
    for (int row = 0; row < kChannelCount; ++row) {
        // Channel numbers are one-based: row 0 shows as 1.
        cells[kColNumber].push_back(std::to_string(row + 1));
        for (int column = kColRxFreq; column < kColumnCount; ++column)
            cells[column].push_back(CellTextFromRecord(image.channels[row], column));
    }
    std::array<std::size_t, kColumnCount> widths{};
    for (int column = 0; column < kColumnCount; ++column) {
        for (const std::string& text : cells[column])
            widths[column] = std::max(widths[column], Width(text));
    }
    std::string out;
    for (std::size_t line = 0; line < cells[0].size(); ++line) {
        std::string text;
        for (int column = 0; column < kColumnCount; ++column) {
            const std::string& cell = cells[column][line];
            text += cell;
            if (column + 1 < kColumnCount)
                text.append(widths[column] - Width(cell) + 2, ' ');
        }
        out += text + "\n";
    }
    out += "\n" + std::string(Tr(Texts::kSettingsHeading)) + "\n";
    for (const ShownSetting& setting : ShownSettings(image))
        out += std::string(setting.label) + ": " + std::string(setting.value) + "\n";
    return out;
}
