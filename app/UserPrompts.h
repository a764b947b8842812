#pragma once

#include "file/ImageCompare.h"
#include "link/OperationOutcome.h"

// Qt
#include <QString>

// std
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// How the main window tells and asks the user: message boxes and file dialogs. Tests put in
// their own answers; the program uses CQtUserPrompts.
class IUserPrompts
{
public:
    using Icon = SessionMessage::Icon;

    // What a file dialog offers: the program's ".kt" files, spreadsheet CSV, or a text report.
    enum class FileKind
    {
        DataFile,
        Spreadsheet,
        Report
    };

    virtual ~IUserPrompts() = default;
    // A modal box with one OK button.
    virtual void Message(QWidget* owner, Icon icon, const QString& text,
                         const QString& caption) = 0;
    // An existing file to open; empty when cancelled.
    virtual QString OpenFileName(QWidget* owner, FileKind kind = FileKind::DataFile) = 0;
    // Where to save; empty when cancelled. Choosing an existing file asks before replacing it.
    virtual QString SaveFileName(QWidget* owner, const QString& defaultName,
                                 FileKind kind = FileKind::DataFile) = 0;
    // An existing ".kt" file, the dialog opened in `folder`; empty when cancelled.
    virtual QString OpenFileNameIn(QWidget* owner, const QString& folder) = 0;
    // A modal list of differences under `summary`: where, our side (titled `oursTitle`), the
    // radio's side.
    virtual void Differences(QWidget* owner, const QString& caption, const QString& summary,
                             const QString& oursTitle,
                             const std::vector<ImageDifference>& differences) = 0;
    // Before a write of a plan the check finds problems in: `text` lists them. `write`: write
    // anyway (the default button), else go back; `neverAsk`: the user turned the question off.
    struct WriteAnswer
    {
        bool write = true;
        bool neverAsk = false;
    };
    virtual WriteAnswer AskWriteAnyway(QWidget* owner, const QString& caption,
                                       const QString& text) = 0;

    // The grid's plan tools, with Qt's dialogs unless a test answers them.
    // A first frequency and a step in hertz, asked with `firstHz` offered; nothing when cancelled.
    struct Series
    {
        std::uint32_t firstHz = 0;
        std::int64_t stepHz = 0;
    };
    virtual std::optional<Series> AskSeries(QWidget* owner, std::uint32_t firstHz);
    // An existing ".kt" or ".csv" file, the dialog opened in `folder`; empty when cancelled.
    virtual QString OpenPlanFileIn(QWidget* owner, const QString& folder);
    // The list of Differences, the other side titled `theirsTitle`, with a button that runs
    // `takeOver` for the chosen difference (its index) and shows it taken.
    virtual void DifferencesToTakeOver(QWidget* owner, const QString& caption,
                                       const QString& summary, const QString& oursTitle,
                                       const QString& theirsTitle,
                                       const std::vector<ImageDifference>& differences,
                                       const std::function<void(std::size_t)>& takeOver);
};

// Qt's message boxes and file dialogs ("*.kt", or "*.csv" for spreadsheets).
class CQtUserPrompts : public IUserPrompts
{
public:
    void Message(QWidget* owner, Icon icon, const QString& text, const QString& caption) override;
    QString OpenFileName(QWidget* owner, FileKind kind) override;
    QString SaveFileName(QWidget* owner, const QString& defaultName, FileKind kind) override;
    QString OpenFileNameIn(QWidget* owner, const QString& folder) override;
    void Differences(QWidget* owner, const QString& caption, const QString& summary,
                     const QString& oursTitle,
                     const std::vector<ImageDifference>& differences) override;
    WriteAnswer AskWriteAnyway(QWidget* owner, const QString& caption,
                               const QString& text) override;
};
