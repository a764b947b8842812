// The open and save commands of the toolbar; the channel plan as CSV and as a printed card.
#include "ChannelCard.h"
#include "LocalTime.h"
#include "MainDlg.h"
#include "Texts.h"
#include "controls/ChannelList.h"
#include "file/DataFile.h"

namespace {

// "VORLEND_<month>_<day>.kt" for now, with the month's abbreviated name in the user's locale.
QString DefaultDataFileName()
{
    const QString name = FormatLocalTime("VORLEND_%b_%d.kt", 260);
    return name.isEmpty() ? QStringLiteral("VORLEND.kt") : name;
}

} // namespace

void CMainDlg::OpenDataFile()
{
    if (m_channelList == nullptr)
        return;
    // Nothing typed before the open may land over the rows it brings.
    m_channelList->CommitOpenEditor();
    const QString path = m_prompts->OpenFileName(this);
    if (!path.isEmpty())
        OpenDataFileAt(path);
}

void CMainDlg::OpenDataFileAt(const QString& path)
{
    const DataFileRead file = ReadDataFile(path.toStdString(), DataFileKind::Kt);
    if (file.status != DataFileRead::Status::Ok) {
        Message(IUserPrompts::Icon::Error, QString::fromStdString(file.error));
        return;
    }
    RecordStep(Texts::kStepOpen, [&] { ShowImage(file.image); });
}

void CMainDlg::SaveDataFile()
{
    if (m_channelList == nullptr)
        return;
    // The file gets what the grid shows, an edit under way included.
    m_channelList->CommitOpenEditor();
    const QString path = m_prompts->SaveFileName(this, DefaultDataFileName());
    if (path.isEmpty())
        return;
    const std::string error = WriteDataFile(path.toStdString(), DataFileKind::Kt, GridImage());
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

void CMainDlg::ExportCsvFile()
{
    if (m_channelList == nullptr)
        return;
    m_channelList->CommitOpenEditor();
    QString name = DefaultDataFileName();
    name.replace(name.size() - 3, 3, QStringLiteral(".csv"));
    const QString path = m_prompts->SaveFileName(this, name, IUserPrompts::FileKind::Spreadsheet);
    if (path.isEmpty())
        return;
    const std::string error = WriteDataFile(path.toStdString(), DataFileKind::Csv, GridImage());
    if (!error.empty())
        Message(IUserPrompts::Icon::Error, QString::fromStdString(error));
}

void CMainDlg::ImportCsvFile()
{
    if (m_channelList == nullptr)
        return;
    // As an open: nothing typed before it lands over the rows it brings.
    m_channelList->CommitOpenEditor();
    const QString path = m_prompts->OpenFileName(this, IUserPrompts::FileKind::Spreadsheet);
    if (path.isEmpty())
        return;
    const DataFileRead file = ReadDataFile(path.toStdString(), DataFileKind::Csv, GridImage());
    if (file.status != DataFileRead::Status::Ok) {
        Message(IUserPrompts::Icon::Error, QString::fromStdString(file.error));
        return;
    }
    RecordStep(Texts::kStepImport, [&] { ShowImage(file.image); });
}

void CMainDlg::PrintCard()
{
    if (m_channelList == nullptr)
        return;
    m_channelList->CommitOpenEditor();
    PrintChannelCard(this, GridImage());
}
