// Tests of file and memory streams.
#include "platform/base/FileManager.h"
#include "platform/base/InputStream.h"
#include "platform/base/OutputStream.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Writes and reads bytes through streams backed by files and by memory. A stream is opened before
// use, and read() reports its outcome in its result: a positive count, 0 at the end, or -1 on
// failure.
TEST(Streams, FileOutputThenInputRoundTrip)
{
    auto path = testsupport::homeDirectory() / "stream.tar";
    auto out = base::OutputStream::toFile(path);
    out->open();
    base::Data block(1500, 0x5A);
    EXPECT_EQ(out->write(block), 1500);
    EXPECT_EQ(out->write(base::Data { 1, 2 }), 2);
    // Close before the file is opened for reading, so that all 1502 bytes are there.
    out->close();
    EXPECT_FALSE(out->streamError());

    auto in = base::InputStream::withFile(path);
    in->open();
    base::Data read;
    uint8_t buffer[512];
    while (in->hasBytesAvailable()) {
        auto count = in->read(buffer, sizeof buffer);
        // Must stop the test before the insert: a count of -1 would put the end of the range
        // before its start.
        ASSERT_GE(count, 0);
        read.insert(read.end(), buffer, buffer + count);
    }
    EXPECT_TRUE(in->atEnd());
    EXPECT_EQ(read.size(), 1502u);
    EXPECT_EQ(read.back(), 2);
}

TEST(Streams, ReplacingOutputTruncatesTheFile)
{
    auto path = testsupport::homeDirectory() / "replace.bin";
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(base::Data(100, 1), path).ok());
    auto out = base::OutputStream::toFile(path);
    out->open();
    out->write(base::Data { 9 });
    out->close();
    // Without truncation, 99 of the 100 old bytes would still follow the 9.
    EXPECT_EQ(*base::FileManager::defaultManager().contentsOfFile(path), base::Data { 9 });
}

TEST(Streams, MissingFileGivesAStreamError)
{
    auto in = base::InputStream::withFile(testsupport::homeDirectory() / "missing.psd");
    in->open();
    uint8_t buffer[4];
    EXPECT_EQ(in->read(buffer, sizeof buffer), -1);
    ASSERT_TRUE(in->streamError());
    // A loop on hasBytesAvailable() ends at once here, just as for an empty file, so callers need
    // streamError() to tell the two apart.
    EXPECT_FALSE(in->hasBytesAvailable());
}

TEST(Streams, MemoryStreamsCollectAndReplayBytes)
{
    auto out = base::OutputStream::toMemory();
    out->open();
    out->write(base::Data { 1, 2, 3 });
    out->write(base::Data { 4 });
    EXPECT_EQ(out->data(), (base::Data { 1, 2, 3, 4 }));

    auto in = base::InputStream::withData(out->data());
    in->open();
    uint8_t buffer[3];
    EXPECT_EQ(in->read(buffer, 3), 3);
    EXPECT_FALSE(in->atEnd());
    // Four bytes read in threes give 3, then a short read of 1, then 0.
    EXPECT_EQ(in->read(buffer, 3), 1);
    EXPECT_TRUE(in->atEnd());
    EXPECT_EQ(in->read(buffer, 3), 0);
}

}
