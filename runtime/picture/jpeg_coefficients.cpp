/*
 * Replaces three of libjpeg's memory manager callbacks so that coefficient arrays live in blocks
 * owned by this object. The calls must come in order: request only notes an array's dimensions,
 * realize allocates them all, and access then hands out row pointers. The callbacks are static and
 * find their object through client_data. The memory lasts until the destructor runs, whether the
 * decode finished or was abandoned by a jump.
 */
#include "picture/jpeg_coefficients.h"

#include <jerror.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/large_blocks.h"
#include "picture/checked_size.h"

namespace rt::picture {
namespace {

JpegCoefficientArrays& arrays_of(j_common_ptr cinfo) {
    return *static_cast<JpegCoefficientArrays*>(cinfo->client_data);
}

}  // namespace

JpegCoefficientArrays::~JpegCoefficientArrays() {
    for (int i = 0; i < count_; ++i) {
        memory_block_free(arrays_[std::size_t(i)].blocks, arrays_[std::size_t(i)].bytes);
        std::free(arrays_[std::size_t(i)].row_pointers);
    }
}

void JpegCoefficientArrays::serve(j_decompress_ptr cinfo) {
    cinfo->client_data = this;
    // Saved before it is replaced, as realize calls it; taken afterwards it would be realize
    // itself, without end.
    libjpeg_realize_ = cinfo->mem->realize_virt_arrays;
    cinfo->mem->request_virt_barray = request;
    cinfo->mem->realize_virt_arrays = realize;
    cinfo->mem->access_virt_barray = access;
}

jvirt_barray_ptr JpegCoefficientArrays::request(j_common_ptr cinfo, int pool_id, boolean,
                                                JDIMENSION blocks_per_row, JDIMENSION rows,
                                                JDIMENSION) {
    JpegCoefficientArrays& self = arrays_of(cinfo);
    if (pool_id != JPOOL_IMAGE)
        ERREXIT1(cinfo, JERR_BAD_POOL_ID, pool_id);
    if (self.count_ == int(self.arrays_.size()))
        ERREXIT(cinfo, JERR_VIRTUAL_BUG);
    Array& array = self.arrays_[std::size_t(self.count_++)];
    array.blocks_per_row = blocks_per_row;
    array.rows = rows;
    // The handle is the entry's own address, which stays good because arrays_ never reallocates
    // and the object cannot be copied.
    return reinterpret_cast<jvirt_barray_ptr>(&array);
}

// Every array is held whole, all of it cleared, as libjpeg holds them when they fit
// its memory limit; over the limit it would need backing store, which it has not.
void JpegCoefficientArrays::realize(j_common_ptr cinfo) {
    JpegCoefficientArrays& self = arrays_of(cinfo);
    // Sample arrays are still requested from libjpeg, so its own realize must run for them.
    self.libjpeg_realize_(cinfo);
    // 0 is no limit, as for libjpeg.
    const uint64_t limit =
        cinfo->mem->max_memory_to_use > 0 ? uint64_t(cinfo->mem->max_memory_to_use) : UINT64_MAX;
    uint64_t total = 0;
    for (int i = 0; i < self.count_; ++i) {
        Array& array = self.arrays_[std::size_t(i)];
        const auto blocks = checked_mul(uint64_t(array.blocks_per_row), uint64_t(array.rows));
        const auto bytes = blocks ? checked_mul(*blocks, uint64_t(sizeof(JBLOCK))) : std::nullopt;
        // total never exceeds limit, so the subtraction cannot wrap. 1000 × 1000 blocks of 128
        // bytes take 128,000,000 from it.
        if (!bytes || *bytes > limit - total)
            ERREXIT(cinfo, JERR_NO_BACKING_STORE);
        total += *bytes;
        array.bytes = std::size_t(*bytes);
    }
    for (int i = 0; i < self.count_; ++i) {
        Array& array = self.arrays_[std::size_t(i)];
        array.blocks = memory_block_alloc_zeroed(array.bytes);
        array.row_pointers =
            static_cast<JBLOCKROW*>(std::malloc(sizeof(JBLOCKROW) * std::size_t(array.rows)));
        // Null is a failure only where something was asked for. Both pointers are already in the
        // entry, so the destructor frees them after the error exit.
        if ((!array.blocks && array.bytes) || (!array.row_pointers && array.rows))
            ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 4);
        for (JDIMENSION row = 0; row < array.rows; ++row)
            array.row_pointers[row] =
                static_cast<JBLOCKROW>(array.blocks) + std::size_t(row) * array.blocks_per_row;
    }
}

JBLOCKARRAY JpegCoefficientArrays::access(j_common_ptr cinfo, jvirt_barray_ptr handle,
                                          JDIMENSION start_row, JDIMENSION rows, boolean) {
    const Array& array = *reinterpret_cast<const Array*>(handle);
    // Added in 64 bits so the sum cannot wrap: of 10 rows, 2 from row 8 pass and 3 do not.
    if (!array.row_pointers || uint64_t(start_row) + rows > array.rows)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    return array.row_pointers + start_row;
}

}  // namespace rt::picture
