// Entry point: one copy per user, the user's locale and decimal separator, the main window.

#include "LocalTime.h"
#include "MainDlg.h"
#include "SingleInstance.h"
#include "Texts.h"
#include "WindowLanguage.h"
#include "resources/SkinResources.h"

// Qt
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlend"));
    // No display name: Qt would append it to every caption, message boxes included.
    QGuiApplication::setDesktopFileName(QStringLiteral("vorlend"));

    // Our texts and Qt's own dialogs (file dialogs, their overwrite question) in one language.
    ApplyWindowLanguage(ChooseWindowLanguage(argc, argv));

    CSingleInstance instance(QString::fromLatin1(Texts::kInstanceKey), UiText(Texts::kWindowTitle));
    if (!instance.TryBecomePrimary())
        return 0;

    AdoptUserLocale();
    vorlend::RegisterBuiltinResources();
    auto* window = new CMainDlg;
    window->setAttribute(Qt::WA_DeleteOnClose);
    instance.SetActivationHandler([window] {
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
    window->Create(UiText(Texts::kWindowTitle));
    window->CenterWindow();
    window->show();
    QApplication::exec();
    return 0;
}
