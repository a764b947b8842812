// The open and save commands of the toolbar; the channel plan as CSV and as a printed card; the
// automatic backups' folder; the report.
#include "ChannelCard.h"
#include "LocalTime.h"
#include "MainDlg.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "controls/ChannelList.h"
#include "file/BackupStore.h"
#include "file/DataFile.h"
#include "file/DataFolder.h"

// std
#include <filesystem>
#include <system_error>

namespace {

// "VORLEND_<month>_<day>.kt" for now, with the month's abbreviated name in the user's locale.
QString DefaultDataFileName()
{
    const QString name = FormatLocalTime("VORLEND_%b_%d.kt", 260);
    return name.isEmpty() ? QStringLiteral("VORLEND.kt") : name;
}

} // namespace

void CMainDlg::OpenFile(DataFileKind kind)
{
    // Nothing typed before the open may land over the rows it brings.
    if (!BeginCommand())
        return;
    const QString path = m_prompts->OpenFileName(this, kind == DataFileKind::Csv
                                                           ? IUserPrompts::FileKind::Spreadsheet
                                                           : IUserPrompts::FileKind::DataFile);
    if (!path.isEmpty())
        OpenDataFileAt(path, kind);
}

void CMainDlg::OpenDataFileAt(const QString& path, DataFileKind kind)
{
    // A CSV brings the channels' fields it carries; the others stay.
    const DataFileRead file = ReadDataFile(path.toStdString(), kind, GridImage());
    if (file.status != DataFileRead::Status::Ok) {
        Message(IUserPrompts::Icon::Error, QString::fromStdString(file.error));
        return;
    }
    RecordStep(kind == DataFileKind::Csv ? Texts::kStepImport : Texts::kStepOpen,
               [&] { ShowImage(file.image); });
}

void CMainDlg::SaveFile(DataFileKind kind)
{
    // The file gets what the grid shows, an edit under way included.
    if (!BeginCommand())
        return;
    const bool csv = kind == DataFileKind::Csv;
    QString name = DefaultDataFileName();
    if (csv)
        name.replace(name.size() - 3, 3, QStringLiteral(".csv"));
    const QString path = m_prompts->SaveFileName(
        this, name, csv ? IUserPrompts::FileKind::Spreadsheet : IUserPrompts::FileKind::DataFile);
    if (path.isEmpty())
        return;
    const std::string error = WriteDataFile(path.toStdString(), kind, GridImage());
    if (!error.empty())
        Message(IUserPrompts::Icon::Error, QString::fromStdString(error));
}

RadioImage CMainDlg::GridImage()
{
    RadioImage image;
    for (int row = 0; row < kChannelCount; ++row) {
        if (CListChannelElement* element = m_channelList->GetItemAt(row))
            image.channels[row] = element->GetChannelRecord();
    }
    CollectSettings(image.settings.bytes.data());
    return image;
}

void CMainDlg::ShowImage(const RadioImage& image)
{
    for (int row = 0; row < kChannelCount; ++row) {
        if (CListChannelElement* element = m_channelList->GetItemAt(row))
            element->SetChannelRecord(image.channels[row]);
    }
    ShowSettings(image.settings.bytes.data());
}

void CMainDlg::PrintCard()
{
    if (!BeginCommand())
        return;
    PrintChannelCard(this, GridImage());
}

void CMainDlg::OpenBackup()
{
    if (!BeginCommand())
        return;
    // Before the first backup the folder is made, so the dialog opens there all the same.
    const std::string folder = BackupFolder();
    std::error_code ignored;
    std::filesystem::create_directories(PathFromUtf8(folder), ignored);
    const QString path = m_prompts->OpenFileNameIn(this, QString::fromStdString(folder));
    if (!path.isEmpty())
        OpenDataFileAt(path, DataFileKind::Kt);
}

void CMainDlg::SaveReport()
{
    const QString path = m_prompts->SaveFileName(this, DuiLib::Utf8(Texts::kReportFileName),
                                                 IUserPrompts::FileKind::Report);
    if (path.isEmpty())
        return;
    std::string report = m_radio.ReportText();
    const std::string check = m_connectionCheck.LastReport();
    report += "\nConnection check" + (check.empty() ? std::string(": none\n") : ", " + check);
    const std::string error = WriteDiskFileSafely(
        path.toStdString(), {reinterpret_cast<const std::uint8_t*>(report.data()), report.size()});
    if (!error.empty())
        Message(IUserPrompts::Icon::Warning,
                QStringLiteral("%1\n%2\n%3")
                    .arg(UiText(Texts::kCannotSaveFile), path, QString::fromStdString(error)));
}
