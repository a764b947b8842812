#include "UserPrompts.h"

#include "CheckTexts.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "toolkit/UIBase.h"

// Qt
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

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
        const bool sign = !c.isSpace() && !c.isLetterOrNumber();
        if (sign && i > 0 && !text[i - 1].isSpace())
            out += kWordJoiner;
        out += c;
        if (sign && i + 1 < text.size() && !text[i + 1].isSpace())
            out += kWordJoiner;
    }
    return out;
}

} // namespace

void CQtUserPrompts::Message(QWidget* owner, Icon icon, const QString& text, const QString& caption)
{
    QMessageBox box(owner);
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
    QDialog dialog(owner);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(summary, &dialog));
    auto* table = new QTableWidget(static_cast<int>(differences.size()), 3, &dialog);
    table->setHorizontalHeaderLabels({QString(), oursTitle, UiText(Texts::kTheRadios)});
    table->verticalHeader()->hide();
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
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

QString CQtUserPrompts::SaveFileName(QWidget* owner, const QString& defaultName, FileKind kind)
{
    // No suffix is appended: a name typed without ".kt" is saved as typed.
    return QFileDialog::getSaveFileName(owner, QString(), defaultName, Filter(kind));
}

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
    auto* neverAsk = new QCheckBox(UiText(Texts::kDoNotAskAgain), &box);
    box.setCheckBox(neverAsk);
    box.exec();
    return {box.clickedButton() == write, neverAsk->isChecked()};
}
