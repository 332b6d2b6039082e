#pragma once
// Progressive JPEG scans a reduced decode can leave out. At an eighth of the size a
// component drawn by a 1 × 1 inverse DCT uses only its DC coefficient, so its AC scans,
// most of a photo's data, need not be decoded: the pixels come out the same.
#include <cstdio>  // jpeglib.h uses FILE

#include <jpeglib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace rt::picture {

// Steps through a JPEG file's marker segments from SOI to EOI; the entropy-coded data
// of a scan belong to its SOS segment.
class JpegSegments {
public:
    struct Segment {
        uint8_t marker;
        std::size_t begin;  // the segment's first 0xFF
        std::size_t end;    // the next marker's first 0xFF
    };

    explicit JpegSegments(std::span<const uint8_t> bytes);

    // The next segment; nullopt after EOI, or where the data stop making sense, which
    // failed() then tells.
    std::optional<Segment> next();
    bool failed() const { return failed_; }

private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 2;
    bool failed_ = false;
    bool ended_ = false;
};

// Per component id, blocks of its picture, or 0 for an id the frame does not have.
using ComponentBlocks = std::array<uint64_t, 256>;

// Whether leaving scans out changes nothing a decode would show or report: the
// segments run cleanly to EOI, the scans keep to libjpeg's progression rules and to
// the given bounds on their number and on the blocks they cover, and they bring the
// coefficients block smoothing looks at (0 to 9) to full precision, so that libjpeg
// does not smooth.
bool scans_may_be_left_out(std::span<const uint8_t> bytes, const ComponentBlocks& blocks,
                           int max_scans, uint64_t max_blocks);

// A libjpeg data source over a file in memory that can leave out the AC scans of some
// components.
class ScanSkippingSource {
public:
    // Becomes cinfo's source over bytes, which must outlive the decode; leaves out nothing yet.
    void install(j_decompress_ptr cinfo, std::span<const uint8_t> bytes);

    // From libjpeg's present position on, leaves out the AC scans of the components
    // marked; after jpeg_read_header, with scans_may_be_left_out true.
    void leave_out_ac_of(const std::array<bool, 256>& components);

private:
    static void start(j_decompress_ptr) {}
    static boolean fill(j_decompress_ptr cinfo);
    static void skip(j_decompress_ptr cinfo, long count);
    // The data from `from`, past the scans left out that begin there, up to the next
    // scan left out; never none, as the file ends at EOI.
    void hand_out_from(std::size_t from);

    // What libjpeg is given, with the way back here.
    struct Link {
        jpeg_source_mgr manager;
        ScanSkippingSource* source;
    };
    static ScanSkippingSource& of(j_decompress_ptr cinfo) {
        return *reinterpret_cast<Link*>(cinfo->src)->source;
    }

    Link link_{};
    std::span<const uint8_t> bytes_;
    std::optional<JpegSegments> segments_;
    std::array<bool, 256> left_out_{};
    std::size_t resume_ = 0;  // where the data go on after what libjpeg has
};

}  // namespace rt::picture
