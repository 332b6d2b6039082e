/*
 * Checks opening, measuring, reading and writing by running the rt functions on real files in a
 * temporary directory. The fixture prepares and inspects those files through Qt, so a mistake in
 * the tested code can't hide behind itself. Reading goes through a number: open_file gives it,
 * file_length and read_bytes use it, and close_file gives it back. Writing is a single
 * write_to_file call that takes the file's name and its pieces.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/files.h"
#include "core/gbk.h"
#include "knocking_fifo.h"

namespace {

class Files : public testing::Test {
protected:
    std::string path(const char* name) const {
        return dir_.filePath(QString::fromUtf8(name)).toStdString();
    }

    void put(const char* name, const QByteArray& contents) const {
        QFile f(QString::fromStdString(path(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }

    QByteArray contents(const char* name) const {
        QFile f(QString::fromStdString(path(name)));
        // The marker keeps a file that can't be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QStringList entries() const {
        // Hidden entries count too, so a leftover temporary file with a dotted name would show.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    rt::OwnedByteSet bytes(const QByteArray& b) const {
        return rt::OwnedByteSet(
            rt::heap_byte_set({reinterpret_cast<const uint8_t*>(b.data()), size_t(b.size())}));
    }

    // GoogleTest makes a new fixture for each test, so the directory starts empty and tests don't
    // see one another's files.
    QTemporaryDir dir_;
};

TEST_F(Files, ReadsAWholeFileAndReusesClosedNumbers) {
    // The length is given because the leading zero byte would end a C string at once.
    put("a.bin", QByteArray("\x00\x01picture", 9));
    std::string name = path("a.bin");
    rt::FileNumber f = rt::open_file(name.c_str(), rt::OpenMode::read);
    ASSERT_NE(f, 0);
    ASSERT_EQ(rt::file_length(f), 9);
    rt::OwnedByteSet b = rt::read_bytes(f, 9);
    ASSERT_TRUE(b);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.get()->data()), b.get()->length),
              QByteArray("\x00\x01picture", 9));
    EXPECT_FALSE(rt::read_bytes(f, 9)) << "nothing is left after the end";
    rt::close_file(f);
    EXPECT_EQ(rt::file_length(f), -1);
    // The next open hands out the closed number again, so a number kept after closing may come to
    // mean another file.
    EXPECT_EQ(rt::open_file(name.c_str(), rt::OpenMode::read), f);
    rt::close_file(f);
}

TEST_F(Files, FailuresGiveZeroOrNothing) {
    EXPECT_EQ(rt::open_file(nullptr, rt::OpenMode::read), 0);
    EXPECT_EQ(rt::open_file(path("missing").c_str(), rt::OpenMode::read), 0);
    EXPECT_EQ(rt::file_length(0), -1);
    EXPECT_FALSE(rt::read_bytes(0, 10));
    put("empty", {});
    rt::FileNumber f = rt::open_file(path("empty").c_str(), rt::OpenMode::read);
    EXPECT_EQ(rt::file_length(f), 0);
    EXPECT_FALSE(rt::read_bytes(f, 0));
    rt::close_file(f);
}

TEST_F(Files, OnlyRegularFilesOpenAndNothingWaits) {
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so both must be refused by their kind, not after an attempt to read.
    KnockingFifo fifo(path("fifo"));
    ASSERT_TRUE(fifo.made());
    QDir(dir_.path()).mkdir("folder");
    for (std::string name :
         {fifo.path(), path("folder"), std::string("/dev/null"), std::string("/dev/zero")}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(rt::open_file(name.c_str(), rt::OpenMode::read), 0) << name;
        EXPECT_LT(clock.elapsed(), 1000) << name << ": opening waited";
    }
}

TEST_F(Files, AFileOverTheLengthAskedForDoesNotOpen) {
    put("nine", "123456789");
    rt::FileNumber f = rt::open_file(path("nine").c_str(), rt::OpenMode::read, 9);
    EXPECT_NE(f, 0) << "at the bound";
    rt::close_file(f);
    EXPECT_EQ(rt::open_file(path("nine").c_str(), rt::OpenMode::read, 8), 0);
}

TEST_F(Files, ReadOnlyFilesOpenForReading) {
    put("ro.bin", "abc");
    ::chmod(path("ro.bin").c_str(), 0444);
    rt::FileNumber f = rt::open_file(path("ro.bin").c_str(), rt::OpenMode::read);
    EXPECT_NE(f, 0);
    EXPECT_EQ(rt::file_length(f), 3);
    rt::close_file(f);
}

TEST_F(Files, WriteCreatesOrReplacesWithTheBytesInOrder) {
    auto one = bytes("first,"), two = bytes("second");
    std::string name = path("out");
    // The null entry is skipped and adds no bytes.
    ASSERT_EQ(rt::write_to_file(name.c_str(), {one.get(), nullptr, two.get()}), 1);
    EXPECT_EQ(contents("out"), "first,second");
    ::chmod(name.c_str(), 0640);
    ASSERT_EQ(rt::write_to_file(name.c_str(), {two.get()}), 1);
    EXPECT_EQ(contents("out"), "second");
    struct stat st {};
    ::stat(name.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";
    EXPECT_EQ(entries(), QStringList{"out"}) << "no temporary file is left";

    // A temporary name made by lengthening this one would pass the limit, and the file could not
    // be created.
    const std::string longest(255, 'n');  // the longest file name the system takes
    ASSERT_EQ(rt::write_to_file(path(longest.c_str()).c_str(), {two.get()}), 1);
    EXPECT_EQ(contents(longest.c_str()), "second");
}

TEST_F(Files, WriteFailuresChangeNoFile) {
    auto b = bytes("new");
    // The folder around ro is writable, so replacing the file by a rename alone would succeed
    // despite its mode.
    put("ro", "old");
    ::chmod(path("ro").c_str(), 0444);
    QDir(dir_.path()).mkdir("folder");
    for (std::string name : {std::string(), path("ro"), path("missing/x.bmp"), path("folder")})
        EXPECT_EQ(rt::write_to_file(name.c_str(), {b.get()}), 0) << name;
    EXPECT_EQ(contents("ro"), "old");
    QStringList expected{"folder", "ro"};
    EXPECT_EQ(entries(), expected);
}

TEST_F(Files, NamesAreGbkTexts) {
    auto b = bytes("x");
    // The name is handed over in GBK, while contents looks it up through Qt in Unicode; both must
    // reach the same file.
    std::string name = rt::to_gbk(QString::fromStdString(path("表单")));
    ASSERT_EQ(rt::write_to_file(name.c_str(), {b.get()}), 1);
    EXPECT_EQ(contents("表单"), "x");
    rt::FileNumber f = rt::open_file(name.c_str(), rt::OpenMode::read);
    EXPECT_EQ(rt::file_length(f), 1);
    rt::close_file(f);
}

TEST_F(Files, WriteFollowsASymbolicLink) {
    put("target", "old");
    ASSERT_TRUE(
        QFile::link(QString::fromStdString(path("target")), QString::fromStdString(path("link"))));
    auto b = bytes("new");
    // Renaming a new file over the link would turn the link into a plain file and leave target
    // old.
    ASSERT_EQ(rt::write_to_file(path("link").c_str(), {b.get()}), 1);
    EXPECT_EQ(contents("target"), "new");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("link"))).isSymLink());
}

}  // namespace
