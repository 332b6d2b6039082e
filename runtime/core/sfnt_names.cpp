/*
 * Finds the stored strings of one name id by following offsets through the font file with
 * positioned reads. sfnt_names goes from the collection header, when there is one, to the face's
 * table directory, then to the name table's header, records and strings; each step takes its
 * offset from bytes read before. File::read signals failure with an empty string, which ends the
 * lookup with no names, except that a failed string read drops just that name.
 */
#include "sfnt_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtEndian>

namespace rt {
namespace {

class File {
public:
    explicit File(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Exactly n bytes at the offset, or an empty string.
    std::string read(uint64_t offset, std::size_t n) const {
        std::string bytes(n, '\0');
        // A failed open leaves fd_ negative and ends here too; a short read counts as failure, so
        // a non-empty result holds all n bytes and can be indexed without a length check.
        if (fd_ < 0 ||
            ::pread(fd_, bytes.data(), n, static_cast<off_t>(offset)) != static_cast<ssize_t>(n))
            return {};
        return bytes;
    }

private:
    int fd_;
};

uint16_t u16(const std::string& b, std::size_t at) {
    return qFromBigEndian<uint16_t>(b.data() + at);
}

uint32_t u32(const std::string& b, std::size_t at) {
    return qFromBigEndian<uint32_t>(b.data() + at);
}

constexpr std::size_t record_size = 12;      // of a name record
constexpr std::size_t directory_entry = 16;  // of a table in the table directory

}  // namespace

std::vector<SfntName> sfnt_names(const char* path, int index, uint16_t name_id) {
    File file(path);
    uint64_t face = 0;
    std::string head = file.read(0, 12);
    if (head.empty() || index < 0)
        return {};
    // In a collection the face count stands at byte 8 and the face offsets follow from byte 12, so
    // face 2 has its offset at 12 + 4 * 2 = 20.
    if (head.compare(0, 4, "ttcf") == 0) {
        if (static_cast<uint32_t>(index) >= u32(head, 8))
            return {};
        std::string offset = file.read(12 + 4 * static_cast<uint64_t>(index), 4);
        if (offset.empty())
            return {};
        face = u32(offset, 0);
        head = file.read(face, 12);
        if (head.empty())
            return {};
    } else if (index != 0) {
        return {};
    }
    uint16_t tables = u16(head, 4);
    std::string directory = file.read(face + 12, tables * directory_entry);
    // 0 stands for "not found". Table offsets count from the start of the file, so face is not
    // added.
    uint64_t table = 0;
    for (std::size_t t = 0; !directory.empty() && t < tables && table == 0; ++t)
        if (directory.compare(t * directory_entry, 4, "name") == 0)
            table = u32(directory, t * directory_entry + 8);
    std::string header = table ? file.read(table, 6) : std::string();
    if (header.empty())
        return {};
    uint16_t count = u16(header, 2);
    uint64_t strings = table + u16(header, 4);
    std::string records = file.read(table + 6, count * record_size);
    std::vector<SfntName> names;
    for (std::size_t r = 0; !records.empty() && r < count; ++r) {
        std::size_t at = r * record_size;
        if (u16(records, at + 6) != name_id)
            continue;
        std::string bytes = file.read(strings + u16(records, at + 10), u16(records, at + 8));
        if (!bytes.empty())
            names.push_back(
                {u16(records, at), u16(records, at + 2), u16(records, at + 4), std::move(bytes)});
    }
    return names;
}

}  // namespace rt
