#pragma once
// File commands. A file number indexes the runtime's table of open files; 0 is no file.
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "text.h"

namespace rt {

using FileNumber = int32_t;

enum class OpenMode : int32_t { read = 1 };

// Opens an existing regular file of at most max_length bytes, without waiting for
// anything: a FIFO, device, socket or folder is refused at once. 0 on any failure,
// also for an empty name; the reason is logged.
FileNumber open_file(const Text* name, OpenMode mode,
                     int64_t max_length = std::numeric_limits<int64_t>::max());

// The size in bytes; -1 for no open file or a size beyond 32 bits.
int32_t file_length(FileNumber file);

// Up to count bytes from the current position; null (the empty byte set) when
// count is 0 or less, the file is not open, the buffer cannot be had or the read fails.
OwnedByteSet read_bytes(FileNumber file, int32_t count);

void close_file(FileNumber file);

// Writes the byte sets in order to the named file, or where its symbolic link points.
// A plain file with one link is replaced by a new file made beside it, with its mode,
// owner and group, so a failure leaves it as it was; where the folder takes no new file,
// or the file has other links or an owner the user may not give, it is written in place.
// 1 when every byte was written, 0 otherwise (also for an empty name).
int32_t write_to_file(const Text* name, std::initializer_list<const ByteSet*> parts);

}  // namespace rt
