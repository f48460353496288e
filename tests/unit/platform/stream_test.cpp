/*
 * Checks byte streams over memory and over files: typed values in both byte orders, seeking, text
 * lines, and a failure mark that clearFailure takes off. Memory streams exercise the shared
 * reading and writing rules on byte literals, while file streams add the open modes and the
 * content left on disk, in a temporary folder. openStream is checked for choosing between real
 * files and registered embedded data by the form of the path. Where a test reads a written file
 * back, the stream is closed or destroyed first.
 */
#include "platform/embedded_files.hpp"
#include "platform/file_bytes.hpp"
#include "platform/stream/file_stream.hpp"
#include "platform/stream/memory_stream.hpp"
#include "platform/stream/open_stream.hpp"
#include "platform/stream/stream.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::ByteOrder;
using platform::MemoryStream;
using platform::OpenMode;
using Bytes = std::vector<std::uint8_t>;

// Each row is used both ways, bytes to value and value to bytes, so bytes must hold exactly width
// entries.
struct EndianCase {
    const char* name;
    ByteOrder order;
    Bytes bytes;
    std::uint64_t unsignedValue; // expected value of the read as unsigned bits
    int width;                   // 1, 2, 4 or 8 bytes
};

// Reads one value of `width` bytes as unsigned bits.
std::uint64_t readBits(platform::Stream& s, int width) {
    // A width other than 1, 2 or 4 is handled as 8 bytes.
    switch (width) {
    case 1:
        return s.readU8();
    case 2:
        return s.readU16();
    case 4:
        return s.readU32();
    default:
        // Takes the bits of the double, not its number: 1.5 becomes 0x3FF8000000000000, where a
        // plain cast would give 1.
        return std::bit_cast<std::uint64_t>(s.readF64());
    }
}

// The counterpart of readBits. The casts keep the low bits, which loses nothing as long as the
// value fits the width.
void writeBits(platform::Stream& s, int width, std::uint64_t v) {
    switch (width) {
    case 1:
        s.writeU8(static_cast<std::uint8_t>(v));
        break;
    case 2:
        s.writeU16(static_cast<std::uint16_t>(v));
        break;
    case 4:
        s.writeU32(static_cast<std::uint32_t>(v));
        break;
    default:
        s.writeF64(std::bit_cast<double>(v));
        break;
    }
}

class EndianTable : public ::testing::TestWithParam<EndianCase> {};

TEST_P(EndianTable, ReadsAndWritesTheBytesInTheStreamsOrder) {
    const EndianCase& c = GetParam();
    MemoryStream in(c.bytes);
    // Has to come before the read, as the order applies when the bytes are put together.
    in.setByteOrder(c.order);
    EXPECT_EQ(readBits(in, c.width), c.unsignedValue);
    EXPECT_FALSE(in.failed());
    // The end is reported as soon as the last byte is taken, without a further read having to fail
    // first.
    EXPECT_TRUE(in.eof());

    MemoryStream out;
    out.setByteOrder(c.order);
    writeBits(out, c.width, c.unsignedValue);
    EXPECT_EQ(Bytes(out.bytes().begin(), out.bytes().end()), c.bytes);
}

// The same bytes 01 02 give 0x0201 in little endian and 0x0102 in big endian. The name of a row
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Stream, EndianTable,
    ::testing::Values(
        EndianCase{"u8", ByteOrder::BigEndian, {0xAB}, 0xAB, 1},
        EndianCase{"u16_le", ByteOrder::LittleEndian, {0x01, 0x02}, 0x0201, 2},
        EndianCase{"u16_be", ByteOrder::BigEndian, {0x01, 0x02}, 0x0102, 2},
        EndianCase{"u32_le", ByteOrder::LittleEndian, {0x01, 0x02, 0x03, 0x04}, 0x04030201, 4},
        EndianCase{"u32_be", ByteOrder::BigEndian, {0x01, 0x02, 0x03, 0x04}, 0x01020304, 4},
        EndianCase{"f64_le", ByteOrder::LittleEndian, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, 0x3FF8000000000000, 8},
        EndianCase{"f64_be", ByteOrder::BigEndian, {0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, 0x3FF8000000000000, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stream, SignedAndFloatReadsInBothOrders) {
    // No order is set, so this relies on little endian being the default. FE FF is 0xFFFE, or -2
    // as 16 bits; FE FF FF FF is -2 as 32 bits; 00 00 C0 3F is 0x3FC00000, the float 1.5; and 80
    // is -128.
    MemoryStream le(Bytes{0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x80});
    EXPECT_EQ(le.readI16(), -2);
    EXPECT_EQ(le.readI32(), -2);
    EXPECT_EQ(le.readF32(), 1.5f);
    EXPECT_EQ(le.readI8(), -128);

    MemoryStream be(Bytes{0xFF, 0xFE, 0x3F, 0xC0, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFD});
    be.setByteOrder(ByteOrder::BigEndian);
    EXPECT_EQ(be.readI16(), -2);
    EXPECT_EQ(be.readF32(), 1.5f);
    EXPECT_EQ(be.readI32(), -3);
    EXPECT_FALSE(be.failed());
}

TEST(Stream, ReadingPastTheEndGivesZeroAndMarksTheStreamFailed) {
    MemoryStream s(Bytes{0x01, 0x02, 0x03});
    EXPECT_EQ(s.readU16(), 0x0201);
    EXPECT_FALSE(s.failed());
    // One byte is left and four are needed, so the result is 0 and not a value built from the part
    // that was there.
    EXPECT_EQ(s.readU32(), 0u);
    EXPECT_TRUE(s.failed());
    EXPECT_EQ(s.readU8(), 0u) << "the last byte was consumed by the short read";
    s.clearFailure();
    EXPECT_FALSE(s.failed());
}

TEST(Stream, SeekSkipAndPosition) {
    MemoryStream s(Bytes{10, 11, 12, 13, 14});
    EXPECT_EQ(s.size(), 5);
    ASSERT_TRUE(s.seek(3));
    EXPECT_EQ(s.position(), 3);
    EXPECT_EQ(s.readU8(), 13);
    // The read moved the position from 3 to 4, so going back 3 lands on 1, which holds 11.
    ASSERT_TRUE(s.skip(-3));
    EXPECT_EQ(s.readU8(), 11);
    // The position just after the last byte is valid and is the end; one further is refused and
    // leaves the position where it was.
    EXPECT_TRUE(s.seek(5));
    EXPECT_TRUE(s.eof());
    EXPECT_FALSE(s.failed());
    EXPECT_FALSE(s.seek(6));
    EXPECT_TRUE(s.failed());
    EXPECT_EQ(s.position(), 5);
    // Cleared so that the failure seen below can only come from the negative seek.
    s.clearFailure();
    EXPECT_FALSE(s.seek(-1));
    EXPECT_TRUE(s.failed());
}

TEST(Stream, LinesAndStrings) {
    MemoryStream s(Bytes{'o', 'n', 'e', '\r', '\n', '\n', 't', 'w', 'o', '\n', 'e', 'n', 'd'});
    // The carriage return and line feed count as one line end, and neither is part of the result.
    EXPECT_EQ(s.readLine(), "one");
    EXPECT_EQ(s.readLine(), "");
    EXPECT_EQ(s.readString(3), "two");
    // readString stopped right before the line feed, so what remains of that line is empty.
    EXPECT_EQ(s.readLine(), "");
    EXPECT_EQ(s.readLine(), "end");
    EXPECT_TRUE(s.eof());
    // At the end readLine gives an empty line without failing, the same text as a real empty line;
    // eof tells the two apart. readString, asked for a fixed length it cannot supply, does fail.
    EXPECT_EQ(s.readLine(), "");
    EXPECT_FALSE(s.failed());
    EXPECT_EQ(s.readString(2), "");
    EXPECT_TRUE(s.failed());

    MemoryStream out;
    out.writeLine("head");
    out.writeString("tail");
    EXPECT_FALSE(out.failed());
    // Reading and writing share one position, which is at the end after the writes.
    out.seek(0);
    EXPECT_EQ(out.readLine(), "head");
    EXPECT_EQ(out.readLine(), "tail");
}

TEST(MemoryStream, WritesOverwriteAndGrowTheBuffer) {
    MemoryStream s(Bytes{1, 2, 3});
    s.seek(2);
    // Written as 05 06 in little endian: the first byte replaces the 3 and the second makes the
    // buffer longer.
    s.writeU16(0x0605);
    EXPECT_EQ(Bytes(s.bytes().begin(), s.bytes().end()), (Bytes{1, 2, 5, 6}));
    // Hands over the content and leaves the stream empty.
    EXPECT_EQ(s.takeBytes(), (Bytes{1, 2, 5, 6}));
    EXPECT_EQ(s.size(), 0);
}

TEST(MemoryStream, AViewIsReadOnly) {
    static const std::uint8_t data[] = {7, 8, 9};
    MemoryStream view = MemoryStream::view(data, sizeof data);
    EXPECT_TRUE(view.readOnly());
    view.writeU8(1);
    EXPECT_TRUE(view.failed());
    EXPECT_EQ(data[0], 7);
    // Removes the mark left by the refused write, so that the view can be read afresh.
    view.clearFailure();
    EXPECT_EQ(view.readAll(), (Bytes{7, 8, 9}));
}

class FileStreamTest : public TempFolderTest {};

TEST_F(FileStreamTest, WriteThenReadBackTypedValues) {
    {
        auto out = platform::FileStream::open(at("values.bin"), OpenMode::Write);
        ASSERT_TRUE(out);
        out->setByteOrder(ByteOrder::BigEndian);
        out->writeU32(0xCAFEBABE);
        out->writeF32(-2.25f);
        out->writeLine("line");
        EXPECT_FALSE(out->failed());
        // 4 bytes for the integer, 4 for the float, 4 for the text and 1 for the line end, which
        // is thus a single byte.
        EXPECT_EQ(out->size(), 13);
        EXPECT_EQ(out->readU8(), 0u) << "a write stream does not read";
        EXPECT_TRUE(out->close());
    }
    auto in = platform::FileStream::open(at("values.bin"), OpenMode::Read);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->size(), 13);
    // The byte order is not stored in the file, so the reader has to choose the one the writer
    // used.
    in->setByteOrder(ByteOrder::BigEndian);
    EXPECT_EQ(in->readU32(), 0xCAFEBABEu);
    EXPECT_EQ(in->readF32(), -2.25f);
    EXPECT_EQ(in->readLine(), "line");
    EXPECT_TRUE(in->eof());
    EXPECT_FALSE(in->failed());
    in->writeU8(1);
    EXPECT_TRUE(in->failed()) << "a read stream does not write";
}

TEST_F(FileStreamTest, ReadWriteKeepsTheBytesAndMixesReadsAndWrites) {
    writeText("rw.bin", "abcdef");
    {
        auto s = platform::FileStream::open(at("rw.bin"), OpenMode::ReadWrite);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size(), 6);
        EXPECT_EQ(s->readString(2), "ab");
        // Written where the read stopped, over "cd", so the next read gives "e".
        s->writeString("XY");
        EXPECT_EQ(s->readString(1), "e");
        // The position is 5 here; moving to the end makes the next write append instead of
        // replacing the "f".
        ASSERT_TRUE(s->seek(6));
        s->writeString("!");
        EXPECT_EQ(s->size(), 7);
        ASSERT_TRUE(s->seek(0));
        EXPECT_EQ(s->readString(7), "abXYef!");
    }
    EXPECT_EQ(readText("rw.bin"), "abXYef!");

    auto created = platform::FileStream::open(at("new.bin"), OpenMode::ReadWrite);
    ASSERT_TRUE(created) << "ReadWrite creates a missing file";
    EXPECT_EQ(created->size(), 0);
}

TEST_F(FileStreamTest, WriteEmptiesAnExistingFile) {
    writeText("old.txt", "old content");
    auto s = platform::FileStream::open(at("old.txt"), OpenMode::Write);
    ASSERT_TRUE(s);
    // Nothing has been written yet, so opening alone has emptied the file.
    EXPECT_EQ(s->size(), 0);
}

TEST_F(FileStreamTest, MissingFilesAndFoldersDoNotOpen) {
    EXPECT_FALSE(platform::FileStream::open(at("missing.bin"), OpenMode::Read));
    EXPECT_FALSE(platform::FileStream::open(root, OpenMode::Read));
    // Write creates a missing file but not the folders leading to it.
    EXPECT_FALSE(platform::FileStream::open(at("no/such/folder.bin"), OpenMode::Write));
}

TEST_F(FileStreamTest, SeekBeyondTheEndFails) {
    writeText("short.bin", "xyz");
    auto s = platform::FileStream::open(at("short.bin"), OpenMode::Read);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->seek(2));
    EXPECT_EQ(s->readString(1), "z");
    EXPECT_FALSE(s->seek(4));
    EXPECT_TRUE(s->failed());
}

TEST_F(FileStreamTest, OpenStreamPicksFilesOrEmbeddedDataByUrl) {
    // Eight bytes without the closing zero. The hexadecimal escape ends at P, which is not a
    // hexadecimal digit.
    static const char embedded[] = "\x89PNG....";
    // The registration is not undone here; static storage keeps the bytes valid after the test.
    platform::registerEmbeddedFile("data\\img\\stream_test.png", embedded, 8);
    writeText("disk.txt", "on disk");

    auto e = platform::openStream("incbin::data\\img\\stream_test.png", OpenMode::Read);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->size(), 8);
    e->setByteOrder(ByteOrder::BigEndian);
    EXPECT_EQ(e->readU32(), 0x89504E47u);
    EXPECT_TRUE(e->seek(7));
    EXPECT_EQ(e->readString(1), ".");

    // Embedded data opens for reading only. The name must also match as registered: the same path
    // with forward slashes is not found.
    EXPECT_FALSE(platform::openStream("incbin::data\\img\\stream_test.png", OpenMode::Write));
    EXPECT_FALSE(platform::openStream("incbin::data\\img\\missing.png", OpenMode::Read));
    EXPECT_FALSE(platform::openStream("incbin::data/img/stream_test.png", OpenMode::Read));

    auto d = platform::openStream(at("disk.txt"), OpenMode::Read);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->readLine(), "on disk");
    auto w = platform::openStream(at("written.txt"), OpenMode::Write);
    ASSERT_TRUE(w);
    w->writeString("w");
    // Destroys the stream so that the written text is in the file before it is read.
    w.reset();
    EXPECT_EQ(readText("written.txt"), "w");
}

TEST_F(FileStreamTest, LoadBytesReadsLargeFilesWhole) {
    std::string big(100000, '\0');
    // Multiplying by 7 and keeping the low byte runs through all 256 values, zero and line ends
    // among them, so a loader that stopped at a zero or translated line ends would be caught.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    writeText("big.bin", big);
    auto bytes = platform::loadBytes(at("big.bin"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
    EXPECT_FALSE(platform::loadBytes(root)) << "a folder is not read as a file";
}

} // namespace
