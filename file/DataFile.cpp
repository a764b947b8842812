/*
 * Reads and writes the two data file kinds, chosen by the path's ending: .kt through DecodeKtFile
 * and EncodeKtFile, .csv through ImportCsv and ExportCsv. ReadDiskFile loads a whole file up to a
 * size cap; WriteDiskFileSafely writes a new temporary file beside the target, forces it to disk
 * and renames it over the target, so the old file stays whole until the new one is complete.
 * Failures come back as text, not exceptions: a translated heading, the path and the system's
 * reason on three lines, or an empty string on success.
 */
#include "DataFile.h"

#include "CsvFile.h"
#include "DataFolder.h"
#include "FileTexts.h"
#include "KtFile.h"

// std
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

// system
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// A channel plan is a few kilobytes; anything this large is not one.
constexpr std::size_t kMaxCsvSize = 1 << 20;

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

std::FILE* OpenForReading(const fs::path& path)
{
#ifdef _WIN32
    // The wide-character path lets non-ASCII names open on Windows.
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

// A temporary file beside `path`, opened for writing; null (with errno set) on failure.
std::FILE* OpenTemporary(const fs::path& path, fs::path& temporary)
{
#ifdef _WIN32
    std::random_device seed;
    // Up to 16 random names; _O_EXCL makes creation fail on a taken name, and after 16 collisions
    // null returns with errno EEXIST.
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path;
        temporary += L".tmp" + std::to_wstring(seed() % 1000000u);
        // Never an existing file.
        const int fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                              _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            std::FILE* file = _fdopen(fd, "wb");
            if (file == nullptr)
                _close(fd);
            return file;
        }
        // Any other error, such as a missing folder, ends the attempts at once.
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
#else
    // mkstemp replaces the six X characters and creates the file exclusively.
    std::string pattern = path.native() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    temporary = pattern;
    // mkstemp makes the file private; the result gets the old file's mode, or the usual one.
    struct stat old
    {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &old) == 0) {
        // Keeps the permission and special bits and drops the file type bits.
        mode = old.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is set to 0 and restored; with umask 022 the
        // mode becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    (void)::fchmod(fd, mode);
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        // close may change errno, so the fdopen reason is saved and put back for the caller.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
#endif
}

// The bytes on the disk before they replace the old file, so a power cut cannot leave an
// empty file in its place.
bool SyncFile(std::FILE* file)
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

std::string FileMessage(std::string_view what, const std::string& path, const std::string& why)
{
    return std::string(what) + "\n" + path + "\n" + why;
}

} // namespace

std::optional<DataFileKind> DataFileKindOf(const std::string& path)
{
    const auto endsWith = [&](std::string_view end) {
        return path.size() >= end.size() &&
               std::equal(end.rbegin(), end.rend(), path.rbegin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (endsWith(".kt"))
        return DataFileKind::Kt;
    if (endsWith(".csv"))
        return DataFileKind::Csv;
    return std::nullopt;
}

DataFileRead ReadDataFile(const std::string& path, DataFileKind kind, const RadioImage& csvBase)
{
    using Status = DataFileRead::Status;
    DataFileRead result;
    const bool kt = kind == DataFileKind::Kt;
    // A .kt read is capped at kKtFileSize and a longer file is cut to that size; a CSV above
    // kMaxCsvSize (1 MiB) is refused.
    const DiskFileRead file = ReadDiskFile(path, kt ? kKtFileSize : kMaxCsvSize, !kt);
    if (!file.error.empty()) {
        result.error = FileMessage(Tr(Texts::kCannotOpenFile), path, file.error);
        return result;
    }
    if (kt) {
        switch (DecodeKtFile(file.bytes, result.image)) {
        case KtDecodeStatus::Ok:
            result.status = Status::Ok;
            break;
        case KtDecodeStatus::WrongIdentification:
            result.status = Status::WrongIdentification;
            result.error = Tr(Texts::kBadFileFormat);
            break;
        case KtDecodeStatus::WrongChecksum:
            result.status = Status::WrongChecksum;
            result.error = Tr(Texts::kBadFileCrc);
            break;
        }
        return result;
    }
    const CsvImportResult csv =
        ImportCsv({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()}, csvBase);
    if (csv.image) {
        result.status = Status::Ok;
        result.image = *csv.image;
    } else {
        result.status = Status::NotImported;
        // The heading on one line, then one line per problem.
        result.error =
            std::string(Tr(Texts::kCsvNotImported)) + "\n" + FormatCsvProblems(csv.problems);
    }
    return result;
}

std::string WriteDataFile(const std::string& path, DataFileKind kind, const RadioImage& image)
{
    std::string error;
    if (kind == DataFileKind::Kt) {
        error = WriteDiskFileSafely(path, EncodeKtFile(image));
    } else {
        const std::string csv = ExportCsv(image, CsvStyleForHeldSeparator());
        error = WriteDiskFileSafely(
            path, {reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()});
    }
    return error.empty() ? error : FileMessage(Tr(Texts::kCannotSaveFile), path, error);
}

DiskFileRead ReadDiskFile(const std::string& path, std::size_t maxSize, bool refuseLarger)
{
    DiskFileRead result;
    std::FILE* file = OpenForReading(PathFromUtf8(path));
    if (file == nullptr) {
        result.error = ErrnoText(errno);
        return result;
    }
    // One byte past the cap makes an oversize file show as count > maxSize without asking its
    // size: with a 1048576 cap, a larger file reads 1048577 bytes.
    result.bytes.resize(maxSize + 1);
    const std::size_t count = std::fread(result.bytes.data(), 1, result.bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose can overwrite it.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        result.bytes.clear();
        result.error = ErrnoText(error);
        return result;
    }
    result.bytes.resize(count);
    if (count > maxSize) {
        if (refuseLarger) {
            result.bytes.clear();
            result.error = Tr(Texts::kFileTooLarge);
        } else {
            result.bytes.resize(maxSize);
        }
    }
    return result;
}

std::string WriteDiskFileSafely(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const fs::path target = PathFromUtf8(path);
    fs::path temporary;
    std::FILE* file = OpenTemporary(target, temporary);
    if (file == nullptr)
        return ErrnoText(errno);
    // Short-circuit order: flush only after a full write, sync only after a good flush.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0 && SyncFile(file);
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    std::error_code ignored;
    if (!written || !closed) {
        // fclose's errno is reported only when the write itself succeeded.
        const int why = !written ? error : errno;
        fs::remove(temporary, ignored);
        return ErrnoText(why);
    }
    std::error_code renameError;
    // The temporary file sits in the target's folder; std::filesystem::rename replaces an existing
    // target.
    fs::rename(temporary, target, renameError);
    if (renameError) {
        // The temporary file goes and the target stays as it was.
        fs::remove(temporary, ignored);
        return renameError.message();
    }
    return {};
}
