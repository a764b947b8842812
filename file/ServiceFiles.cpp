/*
 * Gathers the services the program knows: the built-in ones first, then those parsed from each
 * .txt file in the user's folder, in path order. A file that cannot be read, does not parse, or
 * names a service already known, whether built in or from an earlier file, is left out. Each file
 * left out becomes one problem text: a line naming its path, then one line per problem.
 */
#include "ServiceFiles.h"

#include "DataFile.h"
#include "DataFolder.h"
#include "FileTexts.h"

// std
#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A service file is a few kilobytes; anything much larger is not one.
constexpr std::size_t kMaxServiceFileSize = 64 * 1024;

bool IsServiceFileName(const fs::path& path)
{
    std::string extension = Utf8FromPath(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c | 0x20); });
    return extension == ".txt";
}

std::vector<fs::path> ServiceFilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // An error ends the listing quietly, so a folder that is not there holds no files.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (IsServiceFileName(it->path()) && !it->is_directory(error))
            files.push_back(it->path());
    }
    // Sorting by path fixes the loading order, and with it which of two files naming one service
    // is kept.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

fs::path UserServiceFolder()
{
    const fs::path data = UserDataFolder();
    return data.empty() ? fs::path() : data / "services";
}

KnownServices LoadKnownServices(const fs::path& userFolder)
{
    KnownServices known;
    known.services = BuiltinServices();
    if (userFolder.empty())
        return known;
    for (const fs::path& path : ServiceFilesIn(userFolder)) {
        const std::string name = Utf8FromPath(path);
        // The heading is the first line, so it leads the text if the file is skipped.
        std::vector<std::string> lines{Texts::Filled(Tr(Texts::kServiceFileSkipped), {name})};
        const DiskFileRead file = ReadDiskFile(name, kMaxServiceFileSize, true);
        ServiceParse parse;
        if (file.error.empty())
            parse =
                ParseService({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()});
        else
            parse.problems.push_back({0, file.error});
        // The name is checked against everything already loaded, so the earlier file in path order
        // wins.
        if (parse.service && FindService(known.services, parse.service->name) != nullptr) {
            parse.problems.push_back(
                {0, Texts::Filled(Tr(Texts::kServiceNameTaken), {parse.service->name})});
            parse.service.reset();
        }
        if (parse.service) {
            parse.service->origin = name;
            known.services.push_back(std::move(*parse.service));
            continue;
        }
        for (const ServiceProblem& problem : parse.problems)
            lines.push_back(FormatServiceProblem(name, problem));
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        known.problems.push_back(std::move(text));
    }
    return known;
}
