/*
 * Hands out the program's built-in files as QByteArrays laid over the linked-in byte arrays, and
 * decodes the window icon from its PNG bytes. It also registers the skin archive, the emblem and
 * the icon with the toolkit's resource table, each under a kind and a number.
 */
#include "resources/SkinResources.h"

#include "resources/resource.h"
#include "toolkit/ResourceTable.h"

// Qt
#include <QPixmap>

// std
#include <cstddef>

namespace vorlend {

namespace embedded {
extern const unsigned char kSkinArchive[];
extern const std::size_t kSkinArchiveSize;
extern const unsigned char kEmblem[];
extern const std::size_t kEmblemSize;
extern const unsigned char kIcon[];
extern const std::size_t kIconSize;
extern const unsigned char kEnglishCatalogue[];
extern const std::size_t kEnglishCatalogueSize;
} // namespace embedded

namespace {

QByteArray Wrap(const unsigned char* data, std::size_t size)
{
    // fromRawData copies nothing, so each array returned rests on the embedded bytes, which last
    // as long as the program.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace

QByteArray SkinArchive()
{
    return Wrap(embedded::kSkinArchive, embedded::kSkinArchiveSize);
}

QByteArray EmblemBitmap()
{
    return Wrap(embedded::kEmblem, embedded::kEmblemSize);
}

QByteArray WindowIconImage()
{
    return Wrap(embedded::kIcon, embedded::kIconSize);
}

QByteArray EnglishCatalogue()
{
    return Wrap(embedded::kEnglishCatalogue, embedded::kEnglishCatalogueSize);
}

QIcon WindowIcon()
{
    QPixmap pixmap;
    // If the bytes do not decode, the pixmap stays null and the icon has no image.
    pixmap.loadFromData(WindowIconImage(), "PNG");
    return QIcon(pixmap);
}

void RegisterBuiltinResources()
{
    DuiLib::CResourceTable::Register(QStringLiteral("ZIPRES"), IDR_ZIPRES, SkinArchive());
    DuiLib::CResourceTable::Register(QStringLiteral("BITMAP"), IDB_EMBLEM, EmblemBitmap());
    DuiLib::CResourceTable::Register(QStringLiteral("ICON"), IDI_VORLEND, WindowIconImage());
}

} // namespace vorlend
