/*
 * Puts the prompts to the user as Qt's modal dialogs: message boxes, file dialogs, a table of
 * differences, the frequency-series form and the write-anyway question. Each call builds its
 * dialog on the stack, runs it with exec and returns once it closes, so the widgets parented to it
 * go with it. Both difference lists run through one builder, and the take-over variant adds a
 * button that marks rows taken. Message and AskWriteAnyway first pass their text through
 * WrappedOnlyAtSpaces.
 */
#include "UserPrompts.h"

#include "CheckTexts.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "model/ValueText.h"
#include "toolkit/UIBase.h"

// Qt
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// std
#include <cmath>
#include <memory>

namespace {

// Spreadsheet offers CSV and Report offers text; DataFile, and any value outside the enum, leaves
// the switch and gets the ".kt" filter.
QString Filter(IUserPrompts::FileKind kind)
{
    switch (kind) {
    case IUserPrompts::FileKind::Spreadsheet:
        return QStringLiteral("*.csv (*.csv)");
    case IUserPrompts::FileKind::Report:
        return QStringLiteral("*.txt (*.txt)");
    case IUserPrompts::FileKind::DataFile:
        break;
    }
    return QStringLiteral("*.kt (*.kt)");
}

// The box wraps long texts by the Unicode line rules, which also break after a hyphen or a
// slash ("COM-" | "порта"). Word joiners (zero width, not shown) on both sides of every sign
// between two non-spaces leave the spaces as the only places to wrap.
QString WrappedOnlyAtSpaces(const QString& text)
{
    constexpr QChar kWordJoiner(0x2060);
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A sign is any character that is neither white space nor a letter or digit.
        const bool sign = !c.isSpace() && !c.isLetterOrNumber();
        // Example: "COM-порт" gets a joiner on each side of '-', while in "a - b" the dash touches
        // spaces and is left alone; a sign at either end of the text gets no joiner on that side.
        if (sign && i > 0 && !text[i - 1].isSpace())
            out += kWordJoiner;
        out += c;
        if (sign && i + 1 < text.size() && !text[i + 1].isSpace())
            out += kWordJoiner;
    }
    return out;
}

// The list of differences; with `takeOver`, a button takes the chosen one over.
void ShowDifferences(QWidget* owner, const QString& caption, const QString& summary,
                     const QString& oursTitle, const QString& theirsTitle,
                     const std::vector<ImageDifference>& differences,
                     const std::function<void(std::size_t)>& takeOver);

} // namespace

void CQtUserPrompts::Message(QWidget* owner, Icon icon, const QString& text, const QString& caption)
{
    QMessageBox box(owner);
    // Any icon other than Information or Warning shows as Critical.
    box.setIcon(icon == Icon::Information ? QMessageBox::Information
                : icon == Icon::Warning   ? QMessageBox::Warning
                                          : QMessageBox::Critical);
    box.setWindowTitle(caption);
    box.setText(WrappedOnlyAtSpaces(text));
    // A screen reader reads the text without the invisible joiners added for wrapping.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString CQtUserPrompts::OpenFileName(QWidget* owner, FileKind kind)
{
    // Starts in Qt's default folder; an empty string comes back when the dialog is cancelled.
    return QFileDialog::getOpenFileName(owner, QString(), QString(), Filter(kind));
}

QString CQtUserPrompts::OpenFileNameIn(QWidget* owner, const QString& folder)
{
    return QFileDialog::getOpenFileName(owner, QString(), folder, Filter(FileKind::DataFile));
}

void CQtUserPrompts::Differences(QWidget* owner, const QString& caption, const QString& summary,
                                 const QString& oursTitle,
                                 const std::vector<ImageDifference>& differences)
{
    // An empty takeOver leaves the dialog with only Close, and the other column is titled as the
    // radio's.
    ShowDifferences(owner, caption, summary, oursTitle, UiText(Texts::kTheRadios), differences, {});
}

namespace {

void ShowDifferences(QWidget* owner, const QString& caption, const QString& summary,
                     const QString& oursTitle, const QString& theirsTitle,
                     const std::vector<ImageDifference>& differences,
                     const std::function<void(std::size_t)>& takeOver)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(summary, &dialog));
    // One row per difference, in the vector's order, so a row number is also the difference's
    // index for takeOver; the columns are where, ours and theirs, and the first has an empty
    // heading.
    auto* table = new QTableWidget(static_cast<int>(differences.size()), 3, &dialog);
    table->setAccessibleName(UiText(Texts::kDifferencesList));
    table->setHorizontalHeaderLabels({QString(), oursTitle, theirsTitle});
    table->verticalHeader()->hide();
    // Cells are read-only and a click selects a whole row, which is what chosen relies on when it
    // checks the first cell.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < table->rowCount(); ++row) {
        const ImageDifference& d = differences[static_cast<std::size_t>(row)];
        const std::string* texts[] = {&d.where, &d.ours, &d.radio};
        for (int column = 0; column < 3; ++column)
            table->setItem(row, column,
                           new QTableWidgetItem(QString::fromStdString(*texts[column])));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumSize(640, 300);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close emits rejected, and nothing connects accepted, so exec ends as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (takeOver) {
        // Each difference once: a taken one shows the other side in the window's column and
        // is greyed.
        QPushButton* take =
            buttons->addButton(UiText(Texts::kTakeOver), QDialogButtonBox::ActionRole);
        take->setObjectName(QStringLiteral("takeOver"));
        // One flag per row, shared by both lambdas; the connections end with the dialog's widgets,
        // and the shared pointer keeps the flags alive until then.
        auto taken = std::make_shared<std::vector<bool>>(differences.size(), false);
        // Yields the current row only when one exists, is not yet taken and is selected; otherwise
        // -1. After row 2 is taken, selecting it again leaves the button disabled.
        auto chosen = [table, taken] {
            const int row = table->currentRow();
            return row >= 0 && !(*taken)[static_cast<std::size_t>(row)] &&
                           table->item(row, 0)->isSelected()
                       ? row
                       : -1;
        };
        take->setEnabled(false);
        QObject::connect(table, &QTableWidget::itemSelectionChanged, take,
                         [take, chosen] { take->setEnabled(chosen() >= 0); });
        // Marks the row taken before running takeOver, then shows the other side in our column and
        // greys the row with the palette's disabled text brush; the button stays off until the
        // selection moves to a row not yet taken.
        QObject::connect(take, &QPushButton::clicked, table, [=] {
            const int row = chosen();
            if (row < 0)
                return;
            (*taken)[static_cast<std::size_t>(row)] = true;
            takeOver(static_cast<std::size_t>(row));
            table->item(row, 1)->setText(table->item(row, 2)->text());
            for (int column = 0; column < 3; ++column)
                table->item(row, column)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            for (int column = 0; column < 3; ++column)
                table->item(row, column)
                    ->setForeground(table->palette().brush(QPalette::Disabled, QPalette::Text));
            take->setEnabled(false);
        });
    }
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace

// The OK button is enabled only while read succeeds, and after OK the fields are read again for
// the result; Cancel or closing the dialog gives nothing.
std::optional<IUserPrompts::Series> IUserPrompts::AskSeries(QWidget* owner, std::uint32_t firstHz)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(UiText(Texts::kSeriesCaption));
    auto* form = new QFormLayout(&dialog);
    auto* first = new QLineEdit(QString::fromStdString(FormatFrequency(firstHz)), &dialog);
    // The step offered is 12.5 kHz, written with one decimal.
    auto* step = new QLineEdit(QString::fromStdString(FormatFixed(12.5, 1)), &dialog);
    first->setAccessibleName(UiText(Texts::kSeriesFirst));
    step->setAccessibleName(UiText(Texts::kSeriesStep));
    form->addRow(UiText(Texts::kSeriesFirst), first);
    form->addRow(UiText(Texts::kSeriesStep), step);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // A first frequency the record can hold and a step given as a number.
    auto read = [first, step]() -> std::optional<Series> {
        const std::optional<std::uint32_t> hz = ParseFrequency(first->text().toStdString());
        const std::string stepText = step->text().trimmed().toStdString();
        // A missing or zero frequency, an empty step, or a step without any digit is refused.
        if (!hz || *hz == 0 || stepText.empty() ||
            stepText.find_first_of("0123456789") == std::string::npos)
            return std::nullopt;
        // The step is taken in kilohertz and rounded to whole hertz: 12.5 kHz becomes
        // llround(12500.0) = 12500.
        return Series{*hz, std::llround(LeadingNumber(stepText) * 1000.0)};
    };
    auto check = [buttons, read] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(read().has_value());
    };
    QObject::connect(first, &QLineEdit::textChanged, &dialog, check);
    QObject::connect(step, &QLineEdit::textChanged, &dialog, check);
    // Run once so that the OK button matches the offered text before any edit.
    check();
    // Selected so that typing replaces the offered frequency.
    first->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return read();
}

QString IUserPrompts::OpenPlanFileIn(QWidget* owner, const QString& folder)
{
    // One filter that lists both kinds together.
    return QFileDialog::getOpenFileName(owner, QString(), folder,
                                        QStringLiteral("*.kt *.csv (*.kt *.csv)"));
}

void IUserPrompts::DifferencesToTakeOver(QWidget* owner, const QString& caption,
                                         const QString& summary, const QString& oursTitle,
                                         const QString& theirsTitle,
                                         const std::vector<ImageDifference>& differences,
                                         const std::function<void(std::size_t)>& takeOver)
{
    ShowDifferences(owner, caption, summary, oursTitle, theirsTitle, differences, takeOver);
}

QString CQtUserPrompts::SaveFileName(QWidget* owner, const QString& defaultName, FileKind kind)
{
    // No suffix is appended: a name typed without ".kt" is saved as typed.
    return QFileDialog::getSaveFileName(owner, QString(), defaultName, Filter(kind));
}

// Write is the default button and Back the escape button, so Enter writes and Escape or closing
// goes back; only a click on Write gives write true, and neverAsk is returned whatever was chosen.
IUserPrompts::WriteAnswer CQtUserPrompts::AskWriteAnyway(QWidget* owner, const QString& caption,
                                                         const QString& text)
{
    QMessageBox box(owner);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(caption);
    box.setText(WrappedOnlyAtSpaces(text));
    QPushButton* write = box.addButton(UiText(Texts::kWriteAnyway), QMessageBox::AcceptRole);
    QPushButton* back = box.addButton(UiText(Texts::kGoBack), QMessageBox::RejectRole);
    box.setDefaultButton(write);
    box.setEscapeButton(back);
    // Parented to the box, which deletes it; it is read before the box leaves scope.
    auto* neverAsk = new QCheckBox(UiText(Texts::kDoNotAskAgain), &box);
    box.setCheckBox(neverAsk);
    box.exec();
    return {box.clickedButton() == write, neverAsk->isChecked()};
}
