// Saving over files as desktop editors do: what each kind of target holds afterwards,
// and whether it is still the same file.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "core/files.h"

namespace {

constexpr uid_t root = 0;
const QByteArray old_bytes = "old";
const QByteArray new_bytes(48 * 1024, 'n');  // more than a full test file system takes

enum class Who { root, nobody };
enum class Needs { nothing, small_file_system };
enum class Afterwards { same_file, new_file, no_file };

// One case of the table. The folder is arranged, the write goes to one path and the outcome is
// checked at another, which differs from it where links are involved. A result of 1 means written
// and 0 means refused; links, mode and owner are not looked at when no file is expected.
struct Row {
    const char* what;
    Who who;
    Needs needs;
    std::function<void(const QString& folder)> arrange;
    const char* written;  // the name passed, in the row's folder
    const char* checked;  // the file that holds the result
    int32_t result;
    bool got_new_bytes;
    Afterwards file;
    nlink_t links;
    mode_t mode;
    bool owned_by_nobody;
};

std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Makes a file with the old bytes. The mode is set by chmod after creation, so the umask has no
// say in it. A failed ASSERT leaves only this helper, not the test that called it.
void put(const QString& path, mode_t mode, bool nobodys = false) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(old_bytes);
    f.close();
    ASSERT_EQ(::chmod(local(path).c_str(), mode), 0);
    if (nobodys) {
        ASSERT_EQ(
            ::chown(local(path).c_str(), getpwnam("nobody")->pw_uid, getgrnam("nogroup")->gr_gid),
            0);
    }
}

// The target is stored as given, so a relative name such as "target" is looked up in the link's
// own folder.
void link_to(const char* target, const QString& link) {
    ASSERT_EQ(::symlink(target, local(link).c_str()), 0);
}

// Fills a small file system mounted on the folder; the old file keeps its place in it.
void fill(const QString& folder) {
    // Each block is flushed at once, as QFile buffers its writes and would otherwise not show when
    // the space runs out. The loop ends at the first write or flush that fails, and the filler
    // stays in the folder.
    QFile filler(folder + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// Hidden files are listed so that a leftover temporary file with a leading dot shows up, and
// System so that a dangling link does.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// What a file holds, in words: the old bytes, the new ones or something else.
std::string held(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "no file";
    QByteArray bytes = f.readAll();
    return bytes == old_bytes   ? "the old bytes"
           : bytes == new_bytes ? "the new bytes"
                                : std::to_string(bytes.size()) + " other bytes";
}

// The write as another user: a child process that drops to nobody first.
int32_t write_as_nobody(const std::string& name, const rt::ByteSet* bytes) {
    // Both accounts are looked up before the fork, so the child needs only the ids.
    const passwd* nobody = getpwnam("nobody");
    const group* nogroup = getgrnam("nogroup");
    pid_t child = ::fork();
    if (child == 0) {
        // The groups go first: once setuid has given up root, the process may no longer change
        // them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup->gr_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            ::_exit(100);
        ::_exit(rt::write_to_file(name.c_str(), {bytes}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 101 stands for a child that did not exit by itself, for instance one killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Keeps a 64 KiB tmpfs mounted on an existing folder for as long as the object lives. The mount
// can be refused, for want of privilege for example, so callers ask mounted() before relying on
// it.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& folder) : folder_(local(folder)) {
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    // Runs at the end of the row's turn in the loop, before the temporary folder that holds the
    // mount point is removed.
    ~SmallFileSystem() {
        if (mounted_)
            ::umount(folder_.c_str());
    }
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

// Each row gets a numbered folder of its own, where it is arranged, recorded, written to and
// compared with the record. Inode, link count, mode and owner tell a file written in place from
// one put in its place.
TEST(WriteToFile, KeepsEachKindOfTargetWhatItIs) {
    const mode_t new_mode = 0644;  // 0666 under the umask below
    const Row rows[] = {
        {"plain replace", Who::root, Needs::nothing, [](const QString& f) { put(f + "/a", 0640); },
         "a", "a", 1, true, Afterwards::new_file, 1, 0640, false},
        {"another user's file, replaced by root", Who::root, Needs::nothing,
         [](const QString& f) { put(f + "/a", 0604, true); }, "a", "a", 1, true,
         Afterwards::new_file, 1, 0604, true},
        {"writable file in a read-only folder", Who::nobody, Needs::nothing,
         [](const QString& f) {
             put(f + "/a", 0666);
             // The folder belongs to root, so nobody may write to the file but cannot create
             // another beside it. The bytes have to go into the existing file.
             ASSERT_EQ(::chmod(local(f).c_str(), 0755), 0);
         },
         "a", "a", 1, true, Afterwards::same_file, 1, 0666, false},
        {"writable file of another owner in a writable folder", Who::nobody, Needs::nothing,
         [](const QString& f) {
             put(f + "/a", 0666);
             // Here nobody could put a new file in place, but that file would belong to nobody.
             // Keeping the inode keeps root as the owner.
             ASSERT_EQ(::chmod(local(f).c_str(), 0777), 0);
         },
         "a", "a", 1, true, Afterwards::same_file, 1, 0666, false},
        {"hard links", Who::root, Needs::nothing,
         [](const QString& f) {
             put(f + "/a", 0640);
             // Written through a and checked through b: a new file under the name a would leave b
             // with the old bytes and a link count of 1.
             ASSERT_EQ(::link(local(f + "/a").c_str(), local(f + "/b").c_str()), 0);
         },
         "a", "b", 1, true, Afterwards::same_file, 2, 0640, false},
        {"symbolic link to a file", Who::root, Needs::nothing,
         [](const QString& f) {
             put(f + "/target", 0600);
             // The link is what gets written and its target is what gets checked, so a new file
             // must appear at the target while the link stays.
             link_to("target", f + "/link");
         },
         "link", "target", 1, true, Afterwards::new_file, 1, 0600, false},
        {"dangling symbolic link", Who::root, Needs::nothing,
         [](const QString& f) { link_to("made", f + "/link"); }, "link", "made", 1, true,
         Afterwards::new_file, 1, new_mode, false},
        {"full file system", Who::root, Needs::small_file_system,
         [](const QString& f) {
             // Made before the filler, as there would be no room for its bytes afterwards.
             put(f + "/a", 0640);
             fill(f);
         },
         "a", "a", 0, false, Afterwards::same_file, 1, 0640, false},
        {"full file system, hard links", Who::root, Needs::small_file_system,
         [](const QString& f) {
             put(f + "/a", 0640);
             ASSERT_EQ(::link(local(f + "/a").c_str(), local(f + "/b").c_str()), 0);
             fill(f);
         },
         "a", "b", 0, false, Afterwards::same_file, 2, 0640, false},
        {"read-only target", Who::root, Needs::nothing,
         [](const QString& f) { put(f + "/a", 0444); }, "a", "a", 0, false, Afterwards::same_file,
         1, 0444, false},
        {"missing folder", Who::root, Needs::nothing, [](const QString&) {}, "missing/a",
         "missing/a", 0, false, Afterwards::no_file, 0, 0, false},
    };

    const bool as_root = ::geteuid() == root;
    // Fixes the mode of files the write creates, whatever umask the tests were started with; the
    // old mask is put back after the loop.
    const mode_t mask = ::umask(022);
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(local(dir.path()).c_str(), 0755),
              0);  // so that nobody reaches the rows' folders
    rt::OwnedByteSet bytes(rt::heap_byte_set({reinterpret_cast<const uint8_t*>(new_bytes.data()),
                                              static_cast<std::size_t>(new_bytes.size())}));
    QStringList skipped;
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString folder = dir.filePath(QString::number(++number));
        ASSERT_TRUE(QDir().mkdir(folder));
        // Changing user, giving a file away and mounting all take root's rights.
        const bool needs_root =
            row.who == Who::nobody || row.owned_by_nobody || row.needs != Needs::nothing;
        if (needs_root && !as_root) {
            skipped << row.what;
            continue;
        }
        std::optional<SmallFileSystem> small;
        // The mount is tried only for rows that ask for it, and even root may be refused it, as in
        // some containers. Such a row is skipped, not failed.
        if (row.needs == Needs::small_file_system && !small.emplace(folder).mounted()) {
            skipped << row.what;
            continue;
        }
        row.arrange(folder);
        const QString checked = folder + "/" + row.checked;
        struct stat before {};
        // stat follows links, so for the dangling link this is false; lstat below looks at the
        // link itself.
        const bool existed = ::stat(local(checked).c_str(), &before) == 0;
        // Taken after the arranging, so that the filler and the links count as expected entries.
        const QStringList entries_before = entries(folder);
        struct stat written_before {};
        ::lstat(local(folder + "/" + row.written).c_str(), &written_before);

        const std::string name = local(folder + "/" + row.written);
        int32_t result = row.who == Who::nobody ? write_as_nobody(name, bytes.get())
                                                : rt::write_to_file(name.c_str(), {bytes.get()});

        EXPECT_EQ(result, row.result);
        QStringList expected_entries = entries_before;
        struct stat after {};
        if (row.file == Afterwards::no_file) {
            EXPECT_NE(::stat(local(checked).c_str(), &after), 0);
        } else {
            if (!existed) {
                // Only the dangling link comes here: its folder holds "link" before and "link",
                // "made" after. Sorting matches the order in which entries() lists them.
                expected_entries << row.checked;
                expected_entries.sort();
            }
            ASSERT_EQ(::stat(local(checked).c_str(), &after), 0);
            EXPECT_EQ(held(checked), row.got_new_bytes ? "the new bytes" : "the old bytes");
            if (existed) {
                // An equal inode number means the file was written in place, a different one that
                // a new file took over the name.
                EXPECT_EQ(after.st_ino == before.st_ino, row.file == Afterwards::same_file)
                    << "the file's identity";
            }
            EXPECT_EQ(after.st_nlink, row.links);
            // The mask drops the file type and keeps the permissions with the setuid, setgid and
            // sticky bits.
            EXPECT_EQ(after.st_mode & 07777, row.mode);
            uid_t owner = row.owned_by_nobody ? getpwnam("nobody")->pw_uid : root;
            gid_t group = row.owned_by_nobody ? getgrnam("nogroup")->gr_gid : 0;
            // Without root, the files belong to whoever runs the tests; rows that need another
            // owner have been skipped by then.
            EXPECT_EQ(after.st_uid, as_root ? owner : ::geteuid());
            EXPECT_EQ(after.st_gid, as_root ? group : ::getegid());
        }
        struct stat written_after {};
        ::lstat(local(folder + "/" + row.written).c_str(), &written_after);
        // In the missing folder both lstat calls fail and both zeroed structs compare as no link.
        EXPECT_EQ(S_ISLNK(written_after.st_mode), S_ISLNK(written_before.st_mode))
            << "a link stays a link";
        EXPECT_EQ(entries(folder), expected_entries) << "no temporary file is left";
    }
    ::umask(mask);
    // Comes after the loop, so the rows that could run have been checked; a failure among them
    // still fails the test.
    if (!skipped.isEmpty())
        GTEST_SKIP() << "not run, as they need root (another user, a mounted file system): "
                     << skipped.join("; ").toStdString();
}

}  // namespace
