// vorlend-cli: the radio from scripts, and many radios in a row.
#include "Commands.h"
#include "Console.h"

#include "file/DataFolder.h"
#include "file/FileTexts.h"
#include "file/ServiceFiles.h"
#include "file/UserLanguage.h"

#include "model/DecimalSeparator.h"
#include "model/Language.h"

#include <CLI/CLI.hpp>

// std
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// CLI11's own words for the parts of a help text, in the language of the rest.
void HelpInLanguage(CLI::App& app)
{
    // Each CLI11 label word is given the translation of its source text, looked up through Tr when
    // the help is set up.
    auto formatter = std::make_shared<CLI::Formatter>();
    for (const auto& [word, source] :
         {std::pair{"Usage", QT_TRANSLATE_NOOP("Texts", "Использование")},
          std::pair{"OPTIONS", QT_TRANSLATE_NOOP("Texts", "ПАРАМЕТРЫ")},
          std::pair{"SUBCOMMAND", QT_TRANSLATE_NOOP("Texts", "КОМАНДА")},
          std::pair{"SUBCOMMANDS", QT_TRANSLATE_NOOP("Texts", "КОМАНДЫ")},
          std::pair{"Positionals", QT_TRANSLATE_NOOP("Texts", "Аргументы")},
          std::pair{"REQUIRED", QT_TRANSLATE_NOOP("Texts", "обязательно")},
          std::pair{"Needs", QT_TRANSLATE_NOOP("Texts", "Требует")},
          std::pair{"Excludes", QT_TRANSLATE_NOOP("Texts", "Несовместим с")},
          std::pair{"TEXT", QT_TRANSLATE_NOOP("Texts", "ТЕКСТ")},
          std::pair{"INT:POSITIVE", QT_TRANSLATE_NOOP("Texts", "ЧИСЛО")}})
        formatter->label(word, std::string(Tr(source)));
    // The column width of 34 sets where the descriptions start in the help's lists.
    formatter->column_width(34);
    app.formatter(formatter);
    // The group is set on the option defaults before any option is added, so options added to the
    // app afterwards fall under this translated heading.
    app.option_defaults()->group(std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Параметры"))));
    app.set_help_flag("-h,--help",
                      std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Показать эту справку и выйти"))));
    // On a parse error, CLI11's own message is replaced by a translated one that names the error
    // and the failed command for its --help; app.exit in RunCommandLine prints it.
    app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
        return Texts::Filled(Tr(QT_TRANSLATE_NOOP(
                                 "Texts", "Ошибка в командной строке: %1\nСправка: %2 --help")),
                             {error.what(), failed->get_name()}) +
               "\n";
    });
}

CLI::App* Command(CLI::App& app, const char* name, std::string_view description)
{
    // Each command is listed under the translated commands heading and gets the same translated
    // help flag as the program.
    CLI::App* command = app.add_subcommand(name, std::string(description));
    command->group(std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Команды"))));
    command->set_help_flag(
        "-h,--help", std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Показать эту справку и выйти"))));
    return command;
}

// What the command line says: the program's options, the command's values and its name.
struct CommandLine
{
    // The fields are shared between commands: file holds FILE, diff's A and convert's IN; out
    // holds diff's B and convert's OUT.
    std::string trace, language, port, file, out, service;
    bool verify = false;
    bool each = false;
    bool strict = false;
    bool json = false;
    // It stays 0 when --count is not given, because the parse accepts only positive values.
    int count = 0;
};

// The language of everything said, the help included. A value that names no language is
// refused by the parse, in the user's language.
void ChooseLanguage(const std::vector<const char*>& arguments)
{
    // The language is taken from the raw arguments before the parse, so the help and the parse's
    // own errors are already in it. A name that is no language is passed on to StartLanguage as no
    // choice.
    const std::optional<std::string_view> lang =
        LangArgument(static_cast<int>(arguments.size()), arguments.data());
    SetLanguage(StartLanguage(lang ? LanguageNamed(*lang) : std::nullopt));
#ifdef LC_MESSAGES
    // The system's own words in a message (a file that is not there) go with ours: the C
    // library's are English, a Russian locale's would not be.
    if (CurrentLanguage() == Language::English)
        std::setlocale(LC_MESSAGES, "C");
#endif
}

// --trace and --lang, which hold before or after a command ("read --lang en ...").
void AddProgramOptions(CLI::App& app, CommandLine& line)
{
    // With fallthrough, an option of the program that a command does not know is matched by the
    // program, even after the command's name.
    app.fallthrough();
    app.add_option(
        "--trace", line.trace,
        std::string(Tr(QT_TRANSLATE_NOOP(
            "Texts", "Дописывать в этот файл обмен с трансивером (для службы поддержки)"))));
    app.add_option("--lang", line.language,
                   std::string(Tr(QT_TRANSLATE_NOOP(
                       "Texts", "Язык текстов: ru или en (без него - язык системы)"))))
        ->check(CLI::Validator(
            [](const std::string& value) {
                // An empty text accepts the value; any other text is the reason the parse gives
                // for refusing it.
                return LanguageNamed(value)
                           ? std::string()
                           : Texts::Filled(Tr(QT_TRANSLATE_NOOP(
                                               "Texts", "неизвестный язык «%1»: нужен ru или en")),
                                           {value});
            },
            "", "lang"))
        ->type_name("ru|en")
        // As the look before the parse takes it: a script may add its own to a user's.
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// check, new, services and diff: the plan's own commands.
void AddPlanCommands(CLI::App& app, CommandLine& line, const std::string& fileHelp,
                     const std::string& serviceHelp)
{
    // check's --service is optional, whereas new requires one.
    CLI::App* check = Command(
        app, "check",
        Tr(QT_TRANSLATE_NOOP("Texts", "Проверить план в файле: совпадающие и пустые каналы, коды, "
                                      "правила службы")));
    check->add_option("--service", line.service, serviceHelp);
    check->add_option("FILE", line.file, fileHelp)->required();
    CLI::App* newPlan =
        Command(app, "new",
                Tr(QT_TRANSLATE_NOOP(
                    "Texts", "Создать план из каналов службы (настройки - как в новом окне)")));
    newPlan
        ->add_option("--service", line.service,
                     std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Служба, чьи каналы взять"))))
        ->required();
    newPlan->add_option("FILE", line.file, fileHelp)->required();
    Command(app, "services",
            Texts::Filled(
                Tr(QT_TRANSLATE_NOOP(
                    "Texts",
                    "Перечислить известные службы: встроенные и свои (файлы .txt в папке %1)")),
                {Utf8FromPath(UserServiceFolder())}));
    CLI::App* diff =
        Command(app, "diff",
                Tr(QT_TRANSLATE_NOOP(
                    "Texts", "Сравнить два файла .kt или .csv: различия по каналам и настройкам")));
    // Diff stores its two files in the same fields as convert's IN and OUT, and RunDiff receives
    // them in that order.
    diff->add_option("A", line.file, std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Первый файл"))))
        ->required();
    diff->add_option("B", line.out, std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Второй файл"))))
        ->required();
}

void AddCommands(CLI::App& app, CommandLine& line)
{
#ifdef _WIN32
    // Only the example in the port's help differs by platform.
    const char* examplePort = "COM3";
#else
    const char* examplePort = "/dev/ttyUSB0";
#endif
    const std::string portHelp = Texts::Filled(
        Tr(QT_TRANSLATE_NOOP(
            "Texts",
            "Порт трансивера (например, %1); без него - порт, на котором трансивер отвечает")),
        {examplePort});
    const std::string fileHelp(Tr(QT_TRANSLATE_NOOP("Texts", "Файл .kt или .csv")));
    const std::string serviceHelp(Tr(QT_TRANSLATE_NOOP(
        "Texts", "Проверить и по правилам этой службы (PMR446, LPD433, FRS или своей; список - "
                 "команда services)")));

    Command(app, "ports",
            Tr(QT_TRANSLATE_NOOP(
                "Texts", "Последовательные порты; отмечен тот, на котором отвечает трансивер")));
    CLI::App* read =
        Command(app, "read", Tr(QT_TRANSLATE_NOOP("Texts", "Считать трансивер в файл")));
    read->add_option("--port", line.port, portHelp);
    read->add_option("FILE", line.file, fileHelp)->required();
    CLI::App* write =
        Command(app, "write", Tr(QT_TRANSLATE_NOOP("Texts", "Записать файл в трансивер")));
    // The option is kept so that --each can exclude it below.
    CLI::Option* writePort = write->add_option("--port", line.port, portHelp);
    write->add_flag(
        "--verify", line.verify,
        std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Считать записанное обратно и сравнить"))));
    CLI::Option* eachFlag = write->add_flag(
        "--each", line.each,
        std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Ждать трансиверы и записывать с проверкой "
                                                  "каждый, как только он ответит (Ctrl+C "
                                                  "завершает)"))));
    write->add_option("--service", line.service, serviceHelp);
    write->add_flag("--strict", line.strict,
                    std::string(Tr(QT_TRANSLATE_NOOP(
                        "Texts", "Не записывать, если проверка плана нашла проблемы"))));
    // The count is accepted only if positive and only together with --each, so "write --count 5
    // plan.kt" is refused by the parse.
    write
        ->add_option("--count", line.count,
                     std::string(Tr(QT_TRANSLATE_NOOP(
                         "Texts", "С --each: остановиться после стольких трансиверов"))))
        ->check(CLI::PositiveNumber)
        ->needs(eachFlag);
    // --each finds each radio itself, so a --port given with it is refused.
    eachFlag->excludes(writePort);
    write->add_option("FILE", line.file, fileHelp)->required();
    CLI::App* verify =
        Command(app, "verify",
                Tr(QT_TRANSLATE_NOOP(
                    "Texts", "Сравнить трансивер с файлом: различия по каналам и настройкам")));
    verify->add_option("--port", line.port, portHelp);
    verify->add_option("FILE", line.file, fileHelp)->required();
    CLI::App* convert = Command(
        app, "convert", Tr(QT_TRANSLATE_NOOP("Texts", "Преобразовать .kt в .csv или .csv в .kt")));
    convert
        ->add_option("IN", line.file, std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Исходный файл"))))
        ->required();
    convert->add_option("OUT", line.out, std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Новый файл"))))
        ->required();
    Command(app, "show",
            Tr(QT_TRANSLATE_NOOP("Texts", "Показать каналы и настройки файла, как в таблице")))
        ->add_option("FILE", line.file, fileHelp)
        ->required();
    Command(app, "backups",
            Tr(QT_TRANSLATE_NOOP("Texts",
                                 "Резервные копии после каждого чтения и записи, новые первыми")));
    AddPlanCommands(app, line, fileHelp, serviceHelp);
    CLI::App* doctor =
        Command(app, "doctor",
                Tr(QT_TRANSLATE_NOOP("Texts", "Проверить подключение: почему трансивер не "
                                              "отвечает и что сделать")));
    doctor->add_option(
        "--port", line.port,
        std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Проверить только этот порт (без него - все)"))));
    doctor->add_flag(
        "--json", line.json,
        std::string(Tr(QT_TRANSLATE_NOOP("Texts", "Вывести результат в JSON (для скриптов и "
                                                  "службы поддержки)"))));
}

int RunCommand(const std::string& name, const CommandLine& line)
{
    // Only the radio commands receive these options; the file and plan commands take their values
    // directly.
    CliOptions options;
    // A bar only for someone watching.
    options.showProgress = OutputIsTerminal();
    options.tracePath = line.trace;
    options.service = line.service;
    options.strict = line.strict;
    // Only names registered in AddCommands can arrive here, since the parse refuses any other.
    if (name == "ports")
        return RunPorts(options);
    if (name == "read")
        return RunRead(options, line.port, line.file);
    if (name == "write")
        return line.each ? RunWriteEach(options, line.file, line.count)
                         : RunWrite(options, line.port, line.file, line.verify);
    if (name == "verify")
        return RunVerify(options, line.port, line.file);
    if (name == "convert")
        return RunConvert(line.file, line.out);
    if (name == "show")
        return RunShow(line.file);
    if (name == "backups")
        return RunBackups();
    if (name == "check")
        return RunCheck(line.file, line.service);
    if (name == "new")
        return RunNew(line.service, line.file);
    if (name == "services")
        return RunServices();
    if (name == "diff")
        return RunDiff(line.file, line.out);
    if (name == "doctor")
        return RunDoctor(line.port, line.json);
    // Reached only by a name with no case above.
    return kExitUsage;
}

} // namespace

int RunCommandLine(int argc, char** argv)
{
    // Numbers as the window shows them for this user (the decimal separator).
    AdoptUserLocale();
    // The pointers point into arguments, which lives until the function returns, so they stay
    // valid through the parse.
    const std::vector<std::string> arguments = StartConsole(argc, argv);
    std::vector<const char*> pointers;
    pointers.reserve(arguments.size());
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    // The language must be chosen before the App is built, because every description is translated
    // as it is added.
    ChooseLanguage(pointers);
    CLI::App app(std::string(Tr(QT_TRANSLATE_NOOP(
                     "Texts", "Программирование трансиверов ВОРЛЕНД из командной строки."))),
                 "vorlend-cli");
    HelpInLanguage(app);
    // Exactly one command is required, so after a successful parse the list of subcommands below
    // is never empty.
    app.require_subcommand(1);
    CommandLine line;
    AddProgramOptions(app, line);
    AddCommands(app, line);
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error and returns a code; 0, as after --help, becomes
        // kExitOk, and anything else kExitUsage.
        const int code = app.exit(error);
        return code == 0 ? kExitOk : kExitUsage;
    }
    // The first subcommand is the only one given.
    return RunCommand(app.get_subcommands().front()->get_name(), line);
}

int main(int argc, char** argv)
{
    // Any exception thrown while running is caught here and printed on stderr.
    try {
        return RunCommandLine(argc, argv);
    } catch (const std::exception& error) {
        // Out of memory and the like: said, and a failure, rather than an abort.
        std::fprintf(stderr, "vorlend-cli: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "vorlend-cli: unexpected error\n");
    }
    // Reached only after one of the catches, so any exception ends with exit code 1.
    return 1;
}
