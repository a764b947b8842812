/*
 * Decides the program's language at start, makes the window and Qt's own dialogs speak it, and
 * keeps the choice in QSettings under the "language" key. ChooseWindowLanguage weighs a
 * command-line argument against the stored name. ApplyWindowLanguage then installs translators:
 * the embedded English catalogue for the program's texts and Qt's qtbase catalogue for its
 * dialogs. UiTextIn translates one text into a given language without installing anything.
 */
#include "WindowLanguage.h"

#include "file/UserLanguage.h"
#include "resources/SkinResources.h"

// Qt
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

constexpr char kLanguageKey[] = "language";

} // namespace

Language ChooseWindowLanguage(int argc, const char* const* argv)
{
    std::optional<Language> given;
    // given stays empty when there is no such argument; otherwise it holds what LanguageNamed
    // makes of it, and StartLanguage weighs it against the stored name.
    if (const auto argument = LangArgument(argc, argv))
        given = LanguageNamed(*argument);
    const QByteArray stored = StoredWindowLanguage().toLatin1();
    return StartLanguage(given, std::string_view(stored.constData(), std::size_t(stored.size())));
}

void ApplyWindowLanguage(Language language)
{
    SetLanguage(language);
    // Both live as long as the program.
    static QTranslator catalogue;
    static QTranslator qtTexts;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::English) {
        // Static because a translator loaded from memory reads these bytes without copying them,
        // so they must stay valid while it is installed.
        static const QByteArray english = vorlend::EnglishCatalogue();
        if (catalogue.load(reinterpret_cast<const uchar*>(english.constData()),
                           int(english.size())))
            QApplication::installTranslator(&catalogue);
        // Each translator is installed only when its load succeeds; a failed load leaves the
        // source texts in place.
        if (qtTexts.load(QStringLiteral("qtbase_en"), qtFolder))
            QApplication::installTranslator(&qtTexts);
        return;
    }
    // Russian: Qt's dialogs follow the user's locale as they always have; a desktop in English
    // that chose Russian gets them in Russian.
    const bool loaded =
        QLocale().language() == QLocale::English
            ? qtTexts.load(QStringLiteral("qtbase_ru"), qtFolder)
            : qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), qtFolder);
    if (loaded)
        QApplication::installTranslator(&qtTexts);
}

void StoreWindowLanguage(Language language)
{
    QSettings settings;
    settings.setValue(QLatin1String(kLanguageKey),
                      QString::fromLatin1(LanguageName(language).data(),
                                          qsizetype(LanguageName(language).size())));
}

QString StoredWindowLanguage()
{
    return QSettings().value(QLatin1String(kLanguageKey)).toString();
}

QString UiTextIn(Language language, const char* source)
{
    // Seldom (a language chosen in the menu): the catalogue is read for the one text.
    const QByteArray catalogue = vorlend::EnglishCatalogue();
    QTranslator english;
    QString text;
    // Only English looks in the catalogue, and only under the "Texts" context; any other language,
    // a failed load or a text with no translation returns the source text itself.
    if (language == Language::English &&
        english.load(reinterpret_cast<const uchar*>(catalogue.constData()), int(catalogue.size())))
        text = english.translate("Texts", source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}
