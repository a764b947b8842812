#pragma once

#include "model/RadioImage.h"

// std
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The data files on disk, for the window and the command line alike: the ".kt" file and the
// channel plan as CSV. Paths are UTF-8 (wide on Windows, see PathFromUtf8); what goes wrong is
// worded as the user is told it.

enum class DataFileKind
{
    Kt,
    Csv
};

// The kind a name's extension (in any case) gives; nullopt for any other.
[[nodiscard]] std::optional<DataFileKind> DataFileKindOf(const std::string& path);

struct DataFileRead
{
    enum class Status
    {
        Ok,
        CannotRead,
        WrongIdentification,
        WrongChecksum,
        NotImported // a CSV refused as a whole
    };
    Status status = Status::CannotRead;
    RadioImage image;  // valid only when status is Ok
    std::string error; // the error box's text otherwise
};

// A ".kt" file's first 420 bytes in one go (a shorter file counts as if zeros followed), or a
// CSV whole (a larger one than a channel plan can be is refused) imported over `csvBase`, whose
// fields the file does not carry stay.
[[nodiscard]] DataFileRead ReadDataFile(const std::string& path,
                                        DataFileKind kind = DataFileKind::Kt,
                                        const RadioImage& csvBase = {});

// Saves the image as a file of `kind` with WriteDiskFileSafely; empty on success, else the
// error box's text.
[[nodiscard]] std::string WriteDataFile(const std::string& path, DataFileKind kind,
                                        const RadioImage& image);

struct DiskFileRead
{
    std::vector<std::uint8_t> bytes;
    std::string error; // empty on success, else why (the system's words, or kFileTooLarge)
};

// At most `maxSize` bytes of the file; a larger file is refused when `refuseLarger`, else only
// its first `maxSize` bytes are taken.
[[nodiscard]] DiskFileRead ReadDiskFile(const std::string& path, std::size_t maxSize,
                                        bool refuseLarger);

// Writes the file so that a failure at any point leaves an existing file as it was: the bytes
// go to a temporary file in the same folder, are synced to the disk, and then replace the
// target by a rename. An existing file's permissions are kept. Empty on success, else why.
[[nodiscard]] std::string WriteDiskFileSafely(const std::string& path,
                                              std::span<const std::uint8_t> bytes);
