#pragma once
// A progressive or multi-scan JPEG keeps every coefficient until its last scan: tens
// of megabytes for a photo, filled scan after scan. These arrays are kept in large
// blocks here instead of libjpeg's own, which spares most of the page faults and
// TLB misses of such a decode.
#include <cstdio>  // jpeglib.h uses FILE

#include <jpeglib.h>

#include <array>
#include <cstddef>

namespace rt::picture {

// The whole-picture coefficient arrays of one decompression.
class JpegCoefficientArrays {
public:
    JpegCoefficientArrays() = default;
    JpegCoefficientArrays(const JpegCoefficientArrays&) = delete;
    JpegCoefficientArrays& operator=(const JpegCoefficientArrays&) = delete;
    ~JpegCoefficientArrays();

    // Takes over the decompressor's requests for coefficient arrays; call right after
    // jpeg_create_decompress. Uses cinfo->client_data. Failures go to libjpeg's error
    // exit: JERR_NO_BACKING_STORE beyond the memory limit, as libjpeg's own arrays.
    void serve(j_decompress_ptr cinfo);

    struct Array {
        JDIMENSION blocks_per_row = 0;
        JDIMENSION rows = 0;
        JBLOCKROW* row_pointers = nullptr;
        void* blocks = nullptr;
        std::size_t bytes = 0;
    };

private:
    static jvirt_barray_ptr request(j_common_ptr cinfo, int pool_id, boolean pre_zero,
                                    JDIMENSION blocks_per_row, JDIMENSION rows,
                                    JDIMENSION max_access);
    static void realize(j_common_ptr cinfo);
    static JBLOCKARRAY access(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION start_row,
                              JDIMENSION rows, boolean writable);

    std::array<Array, MAX_COMPONENTS> arrays_{};
    int count_ = 0;
    void (*libjpeg_realize_)(j_common_ptr) = nullptr;
};

}  // namespace rt::picture
