/*
 * Decides whether text pasted into a channel table cell is accepted, and in what form. Frequency
 * and code columns take text either as the column already shows it or when it would survive being
 * typed key by key into an empty box; the typing is replayed through the same filters the editors
 * use. Choice columns take only one of their listed texts. An empty std::optional refuses the
 * paste, and empty text is accepted in every column.
 */
#include "CellPasteRules.h"

#include "CodeFilter.h"
#include "FilteredLineEdit.h"
#include "FreqFilter.h"
#include "model/CellText.h"
#include "model/ToneCode.h"
#include "model/ValueText.h"

// std
#include <algorithm>

namespace {

// The text typed key by key into an empty frequency box: every keystroke must stay.
bool TypesAsFrequency(const QString& text)
{
    // The separator is read once, and the whole replay is judged with it.
    const QChar separator = HeldSeparator();
    QString box;
    for (const QChar c : text) {
        // A backspace is refused because the replay only ever appends to the box.
        if (!FreqCharPasses(c, separator) || c == QLatin1Char('\b'))
            return false;
        const QString next = box + c;
        if (!FreqKeystrokeAccepted(box, next, c, separator))
            return false;
        box = next;
    }
    return true;
}

// The same in the code box; the box turns n and i into suffixes as they are typed.
std::optional<QString> TypesAsCode(const QString& text)
{
    const QChar separator = HeldSeparator();
    QString box;
    for (const QChar typed : text) {
        if (!CodeCharPasses(typed, separator) || typed == QLatin1Char('\b'))
            return std::nullopt;
        // The box may insert a different character from the one typed, so the returned box can
        // differ from the pasted text.
        const QChar c = CodeCharToInsert(typed);
        const QString next = box + c;
        if (JudgeCodeKeystroke(box, next, c, separator) != CodeKeystroke::Accept)
            return std::nullopt;
        box = next;
    }
    return box;
}

} // namespace

std::optional<QString> PastedCellText(int column, const QString& text)
{
    // Empty text is accepted in every column, including those that refuse anything else.
    if (text.isEmpty())
        return text;
    const std::string utf8 = text.toStdString();
    switch (column) {
    case kColRxFreq:
    case kColTxFreq: {
        // The text must parse as a frequency first; it is then accepted either as a typed
        // frequency or as exactly the formatted form of the parsed value.
        const auto hz = ParseFrequency(utf8);
        if (!hz)
            return std::nullopt;
        if (TypesAsFrequency(text) || FormatFrequency(*hz) == utf8)
            return text;
        return std::nullopt;
    }
    case kColRxCode:
    case kColTxCode: {
        const auto& table = ToneTextTable();
        if (std::find(table.begin(), table.end(), utf8) != table.end())
            return text;
        const ParsedTone shown = ParseToneCode(utf8);
        if (shown.valid && FormatToneCode(shown.code) == utf8)
            return text;
        // The code as the box would hold it after typing is returned instead of the pasted text,
        // and it must still parse as a valid code.
        std::optional<QString> typed = TypesAsCode(text);
        if (!typed || !ParseToneCode(typed->toStdString()).valid)
            return std::nullopt;
        return typed;
    }
    case kColPower:
    case kColWidth:
    case kColScan: {
        // The choice table is indexed by column - kColPower, so kColPower takes its first row and
        // the two columns after it the next two.
        for (const char* choice : kChoiceTexts[column - kColPower]) {
            if (utf8 == choice)
                return text;
        }
        return std::nullopt;
    }
    default:
        // Every other column, the number column included, refuses any non-empty paste.
        return std::nullopt;
    }
}
