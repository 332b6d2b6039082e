#include "files.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gbk.h"
#include "picture_log.h"

namespace rt {
namespace {

std::vector<int> open_files;  // file number n is open_files[n - 1]; -1 marks a free slot

std::string local_name(const Text* name) {
    QByteArray encoded = QFile::encodeName(from_gbk(text_view(name)));
    return std::string(encoded.constData(), encoded.size());
}

int descriptor(FileNumber file) {
    if (file <= 0 || static_cast<std::size_t>(file) > open_files.size())
        return -1;
    return open_files[file - 1];
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// Where writing a name ends up: symbolic links followed, also one that points nowhere yet.
std::string link_target(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n <= 0)
            return path;
        to.resize(static_cast<std::size_t>(n));
        std::string::size_type slash = path.rfind('/');
        path =
            to.front() == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    return path;
}

bool write_parts(int fd, std::initializer_list<const ByteSet*> parts) {
    for (const ByteSet* part : parts)
        if (!write_all(fd, byte_view(part)))
            return false;
    return true;
}

// A new file that then takes the old one's place, with its mode, owner and group.
// -1 when no such file can be made there (the folder, or an owner the user may not give).
int replace_atomically(const std::string& target, const struct stat* old, mode_t mode,
                       std::initializer_list<const ByteSet*> parts) {
    std::string::size_type slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    // Cut so that a name near the file-name limit still leaves room for the suffix.
    std::string temp = folder + "/." + leaf.substr(0, 240) + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return -1;
    struct stat made {};
    bool same_owner =
        !old ||
        (::fstat(fd, &made) == 0 && made.st_uid == old->st_uid && made.st_gid == old->st_gid) ||
        ::fchown(fd, old->st_uid, old->st_gid) == 0;
    if (!same_owner) {
        ::close(fd);
        ::unlink(temp.c_str());
        return -1;
    }
    bool ok = ::fchmod(fd, mode) == 0 && write_parts(fd, parts);
    ok = ok && ::fsync(fd) == 0;  // on disk before it takes the old file's place
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok ? 1 : 0;
}

// Over the old bytes, keeping the file itself. The room is claimed first, so a full
// disk leaves the old file as it was.
int32_t replace_in_place(const std::string& target, std::initializer_list<const ByteSet*> parts) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    off_t total = 0;
    for (const ByteSet* part : parts)
        total += static_cast<off_t>(byte_view(part).size());
    bool ok =
        total == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, total) == 0 || errno == EOPNOTSUPP;
    ok = ok && write_parts(fd, parts) && ::ftruncate(fd, total) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok ? 1 : 0;
}

}  // namespace

FileNumber open_file(const Text* name, OpenMode mode, int64_t max_length) {
    if (text_view(name).empty() || mode != OpenMode::read)
        return 0;
    const std::string path = local_name(name);
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(picture_log, "%s: %s", path.c_str(), std::strerror(errno));
        return 0;
    }
    struct stat st {};
    bool refused = true;
    if (::fstat(fd, &st) != 0)
        qCWarning(picture_log, "%s: %s", path.c_str(), std::strerror(errno));
    else if (!S_ISREG(st.st_mode))
        qCWarning(picture_log, "%s: not a regular file", path.c_str());
    else if (st.st_size > max_length)
        qCWarning(picture_log, "%s: too large a file, %lld bytes where at most %lld are read",
                  path.c_str(), static_cast<long long>(st.st_size),
                  static_cast<long long>(max_length));
    else
        refused = false;
    if (refused) {
        ::close(fd);
        return 0;
    }
    for (std::size_t i = 0; i < open_files.size(); ++i) {
        if (open_files[i] < 0) {
            open_files[i] = fd;
            return static_cast<FileNumber>(i + 1);
        }
    }
    open_files.push_back(fd);
    return static_cast<FileNumber>(open_files.size());
}

int32_t file_length(FileNumber file) {
    struct stat st {};
    int fd = descriptor(file);
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size > INT32_MAX)
        return -1;
    return static_cast<int32_t>(st.st_size);
}

OwnedByteSet read_bytes(FileNumber file, int32_t count) {
    int fd = descriptor(file);
    if (count <= 0 || fd < 0)
        return OwnedByteSet();
    ByteSet* bytes = heap_try_byte_set(static_cast<std::size_t>(count));
    if (!bytes) {
        ::lseek(fd, 0, SEEK_END);
        return OwnedByteSet();
    }
    OwnedByteSet result(bytes);
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(count)) {
        ssize_t n = ::read(fd, bytes->data() + done, static_cast<std::size_t>(count) - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::lseek(fd, 0, SEEK_END);
            return OwnedByteSet();
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (done == 0)
        return OwnedByteSet();
    bytes->length =
        static_cast<uint32_t>(done);  // the file may have shrunk since its length was read
    return result;
}

void close_file(FileNumber file) {
    int fd = descriptor(file);
    if (fd < 0)
        return;
    ::close(fd);
    open_files[file - 1] = -1;
}

int32_t write_to_file(const Text* name, std::initializer_list<const ByteSet*> parts) {
    if (text_view(name).empty())
        return 0;
    std::string target = link_target(local_name(name));
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return 0;
        mode_t mask = ::umask(0);
        ::umask(mask);
        return replace_atomically(target, nullptr, 0666 & ~mask, parts) == 1 ? 1 : 0;
    }
    // A file without any write permission counts as read-only, also for root.
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        return 0;
    if (st.st_nlink == 1) {
        int done = replace_atomically(target, &st, st.st_mode & 07777, parts);
        if (done >= 0)
            return done;
    }
    return replace_in_place(target, parts);
}

}  // namespace rt
