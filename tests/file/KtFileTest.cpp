/*
 * Tests the KT file codec. EncodeKtFile writes a six-byte identification, then each channel's 24
 * bytes from offset 6, then the settings record from 390. It ends with a CRC-16 of the first 418
 * bytes, stored in bytes 418 and 419. DecodeKtFile must give back the same image, or else return a
 * status naming the failure and leave its target untouched. Seeded generators make every run see
 * the same bytes.
 */
#include "file/KtFile.h"
#include "file/Crc16.h"

#include <gtest/gtest.h>

// std
#include <algorithm>
#include <random>
#include <vector>

namespace {

// Fills every channel byte at random, but only settings offsets 4 and 14 to 19; the other settings
// bytes keep RadioImage's defaults. Each call advances the shared generator, so two calls give
// different images.
RadioImage AnyBytesImage(std::mt19937& random)
{
    RadioImage image;
    for (auto& channel : image.channels)
        std::generate(channel.bytes.begin(), channel.bytes.end(), [&] { return random(); });
    for (std::size_t offset : {4, 14, 15, 16, 17, 18, 19})
        image.settings.bytes[offset] = static_cast<std::uint8_t>(random());
    return image;
}

TEST(KtFile, LayoutOfAnEncodedFile)
{
    std::mt19937 random(1);
    const RadioImage image = AnyBytesImage(random);
    const KtFileBytes bytes = EncodeKtFile(image);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "KTZ517");
    for (int i = 0; i < kChannelCount; ++i) {
        EXPECT_TRUE(std::equal(image.channels[i].bytes.begin(), image.channels[i].bytes.end(),
                               bytes.begin() + 6 + 24 * i))
            << i;
    }
    // Settings byte n is stored at file offset 390 + n, as these two samples check.
    EXPECT_EQ(bytes[390 + 4], image.settings.bytes[4]);
    EXPECT_EQ(bytes[390 + 15], image.settings.bytes[15]);
    // The checksum covers bytes 0 to 417, identification included. Its first byte is stored at 418
    // and its second at 419.
    const auto crc = ComputeCrc16(bytes.data(), 418);
    EXPECT_EQ(bytes[418], crc[0]);
    EXPECT_EQ(bytes[419], crc[1]);
}

TEST(KtFile, TheSettingsHeaderIsZeroInAFile)
{
    RadioImage image;
    // Gives the first four settings bytes non-zero values; the file must still hold zeros there.
    image.settings.bytes = {0x57, 0x05, 0x00, 0x20};
    const KtFileBytes bytes = EncodeKtFile(image);
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 390, bytes.begin() + 394, [](auto b) { return b == 0; }));
}

// Seeded random images survive encoding and decoding byte for byte, bytes 15..23 included.
TEST(KtFile, RandomImagesRoundTrip)
{
    std::mt19937 random(20261208);
    // Two thousand images from one fixed seed, so any failure repeats with the same bytes.
    for (int i = 0; i < 2000; ++i) {
        const RadioImage image = AnyBytesImage(random);
        const KtFileBytes bytes = EncodeKtFile(image);
        RadioImage decoded;
        ASSERT_EQ(DecodeKtFile(bytes, decoded), KtDecodeStatus::Ok);
        ASSERT_EQ(decoded, image);
    }
}

TEST(KtFile, EveryCorruptedByteIsDetectedAndNothingIsDecoded)
{
    std::mt19937 random(7);
    const RadioImage image = AnyBytesImage(random);
    const KtFileBytes good = EncodeKtFile(image);
    // A second, different random image serves as the decode target, so any partial write into it
    // by a failed decode is caught by the equality check.
    const RadioImage untouched = AnyBytesImage(random);
    for (std::size_t offset = 0; offset < kKtFileSize; ++offset) {
        // Flips the lowest bit, the highest bit and all eight bits of each byte in turn.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            KtFileBytes bad = good;
            bad[offset] ^= flip;
            RadioImage target = untouched;
            const KtDecodeStatus status = DecodeKtFile(bad, target);
            // A change in bytes 0 to 5 must be reported as a wrong identification. Every later
            // change, the checksum's own bytes included, must be reported as a wrong checksum.
            EXPECT_EQ(status, offset < 6 ? KtDecodeStatus::WrongIdentification
                                         : KtDecodeStatus::WrongChecksum)
                << offset;
            ASSERT_EQ(target, untouched) << offset;
        }
    }
}

TEST(KtFile, SwappedChecksumBytesAreRejected)
{
    std::mt19937 random(3);
    KtFileBytes bytes = EncodeKtFile(AnyBytesImage(random));
    // Guards that the two bytes differ; if they were equal, the swap would change nothing.
    ASSERT_NE(bytes[418], bytes[419]);
    std::swap(bytes[418], bytes[419]);
    RadioImage image;
    EXPECT_EQ(DecodeKtFile(bytes, image), KtDecodeStatus::WrongChecksum);
}

TEST(KtFile, IdentificationIsExactAndCaseSensitive)
{
    KtFileBytes bytes = EncodeKtFile(RadioImage{});
    // copy_n takes the six letters without the terminating NUL. The checksum is then recomputed,
    // so the identification's case is the only fault.
    std::copy_n("ktz517", 6, bytes.begin());
    const auto crc = ComputeCrc16(bytes.data(), 418);
    bytes[418] = crc[0];
    bytes[419] = crc[1];
    RadioImage image;
    EXPECT_EQ(DecodeKtFile(bytes, image), KtDecodeStatus::WrongIdentification);
}

TEST(KtFile, ShortAndLongInputs)
{
    RadioImage image;
    // Empty input fails on the identification.
    EXPECT_EQ(DecodeKtFile({}, image), KtDecodeStatus::WrongIdentification);

    std::mt19937 random(9);
    const RadioImage original = AnyBytesImage(random);
    const KtFileBytes bytes = EncodeKtFile(original);
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.insert(longer.end(), {1, 2, 3, 4});
    // Bytes past the file's length are ignored.
    ASSERT_EQ(DecodeKtFile(longer, image), KtDecodeStatus::Ok);
    EXPECT_EQ(image, original);

    // A file cut short is read as if zeros followed it.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 300);
    std::vector<std::uint8_t> padded = cut;
    // The cut file and the same file padded with zeros must get the same status, since missing
    // bytes read as zeros.
    padded.resize(kKtFileSize, 0);
    RadioImage a = original, b = original;
    EXPECT_EQ(DecodeKtFile(cut, a), KtDecodeStatus::WrongChecksum);
    EXPECT_EQ(DecodeKtFile(padded, b), KtDecodeStatus::WrongChecksum);
    // Five bytes are one short of the identification.
    const std::vector<std::uint8_t> idOnly(bytes.begin(), bytes.begin() + 5);
    EXPECT_EQ(DecodeKtFile(idOnly, a), KtDecodeStatus::WrongIdentification);

    // A valid image whose last records are zero: a file whose checksum happens to be 00 00 is
    // valid without its last two bytes; search for one.
    RadioImage zeroTail;
    // The loop has no upper bound; it stops at the first rxHz whose encoded checksum is 00 00.
    // Dropping those two zero bytes must still decode, because missing bytes read as zeros.
    for (std::uint32_t seed = 0;; ++seed) {
        zeroTail.channels[0].setRxHz(seed);
        const KtFileBytes candidate = EncodeKtFile(zeroTail);
        if (candidate[418] == 0 && candidate[419] == 0) {
            const std::vector<std::uint8_t> shorter(candidate.begin(), candidate.begin() + 418);
            RadioImage decoded;
            ASSERT_EQ(DecodeKtFile(shorter, decoded), KtDecodeStatus::Ok);
            EXPECT_EQ(decoded, zeroTail);
            break;
        }
    }
}

} // namespace
