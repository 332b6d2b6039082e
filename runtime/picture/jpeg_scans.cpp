#include "picture/jpeg_scans.h"

// After jpeglib.h: its configuration decides which messages exist.
#include <jerror.h>

#include <algorithm>
#include <cstring>

namespace rt::picture {
namespace {

constexpr uint8_t sos = 0xDA;

bool restart_marker(uint8_t code) { return code >= 0xD0 && code <= 0xD7; }

// The markers a progressive file may carry between SOI and EOI: a frame header
// (progressive, Huffman or arithmetic), tables, restart interval, scans, comments
// and application data. With any other the decode goes on as usual.
bool expected_marker(uint8_t code) {
    return code == 0xC2 || code == 0xCA || code == 0xC4 || code == 0xCC || code == 0xDB ||
           code == 0xDD || code == sos || code == 0xFE || (code >= 0xE0 && code <= 0xEF);
}

struct ScanHeader {
    int count = 0;
    std::array<uint8_t, 4> components{};
    int spectral_start = 0;
    int spectral_end = 0;
    int high_bit = 0;
    int low_bit = 0;
};

// The SOS header at the start of a segment.
std::optional<ScanHeader> read_scan_header(std::span<const uint8_t> bytes,
                                           const JpegSegments::Segment& segment) {
    std::size_t at = segment.begin;
    while (bytes[at] == 0xFF)
        ++at;
    // The segment's length, its component count, two bytes per component, three more.
    const std::size_t length = std::size_t(bytes[at + 1]) << 8 | bytes[at + 2];
    ScanHeader scan;
    scan.count = bytes[at + 3];
    if (scan.count < 1 || scan.count > 4 || length != 6 + 2 * std::size_t(scan.count))
        return std::nullopt;
    for (int i = 0; i < scan.count; ++i)
        scan.components[std::size_t(i)] = bytes[at + 4 + 2 * std::size_t(i)];
    const std::size_t band = at + 4 + 2 * std::size_t(scan.count);
    scan.spectral_start = bytes[band];
    scan.spectral_end = bytes[band + 1];
    scan.high_bit = bytes[band + 2] >> 4;
    scan.low_bit = bytes[band + 2] & 0x0F;
    return scan;
}

// libjpeg's checks of a progressive scan's band, which fail the decode: a DC band
// alone, or an AC band of one component; a refinement by one bit.
bool valid_band(const ScanHeader& scan) {
    const bool band = scan.spectral_start == 0 ? scan.spectral_end == 0
                                               : scan.spectral_start <= scan.spectral_end &&
                                                     scan.spectral_end <= 63 && scan.count == 1;
    const bool bits =
        (scan.high_bit == 0 || scan.low_bit == scan.high_bit - 1) && scan.low_bit <= 13;
    return band && bits;
}

}  // namespace

JpegSegments::JpegSegments(std::span<const uint8_t> bytes) : bytes_(bytes) {
    failed_ = bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8;
}

std::optional<JpegSegments::Segment> JpegSegments::next() {
    if (ended_ || failed_)
        return std::nullopt;
    const std::size_t size = bytes_.size();
    const std::size_t begin = at_;
    std::size_t at = at_;
    if (at >= size || bytes_[at] != 0xFF) {
        failed_ = true;
        return std::nullopt;
    }
    while (at < size && bytes_[at] == 0xFF)  // fill bytes may stand before a marker
        ++at;
    if (at < size && bytes_[at] == 0xD9) {
        ended_ = true;
        return std::nullopt;
    }
    if (at + 2 >= size || !expected_marker(bytes_[at])) {
        failed_ = true;
        return std::nullopt;
    }
    const uint8_t marker = bytes_[at];
    const std::size_t length = std::size_t(bytes_[at + 1]) << 8 | bytes_[at + 2];
    std::size_t end = at + 1 + length;
    if (length < 2 || end > size) {
        failed_ = true;
        return std::nullopt;
    }
    // A scan's data run up to a 0xFF that is neither a stuffed 0xFF 0x00 nor a restart marker.
    while (marker == sos) {
        const void* found =
            end < size ? std::memchr(bytes_.data() + end, 0xFF, size - end) : nullptr;
        if (!found) {
            failed_ = true;
            return std::nullopt;
        }
        end = std::size_t(static_cast<const uint8_t*>(found) - bytes_.data());
        if (end + 1 < size && (bytes_[end + 1] == 0x00 || restart_marker(bytes_[end + 1])))
            end += 2;
        else
            break;
    }
    at_ = end;
    return Segment{marker, begin, end};
}

bool scans_may_be_left_out(std::span<const uint8_t> bytes, const ComponentBlocks& blocks,
                           int max_scans, uint64_t max_blocks) {
    // Per component id and coefficient, the bit its precision has come down to; -1 unknown.
    std::array<std::array<int8_t, 64>, 256> known;
    for (auto& coefficients : known)
        coefficients.fill(-1);
    JpegSegments segments(bytes);
    int scans = 0;
    int frames = 0;
    uint64_t covered = 0;
    while (const auto segment = segments.next()) {
        if (segment->marker == 0xC2 || segment->marker == 0xCA)
            ++frames;
        if (segment->marker != sos)
            continue;
        const auto scan = read_scan_header(bytes, *segment);
        if (++scans > max_scans || frames != 1 || !scan || !valid_band(*scan))
            return false;
        std::array<bool, 256> in_scan{};
        for (int i = 0; i < scan->count; ++i) {
            const uint8_t id = scan->components[std::size_t(i)];
            if (blocks[id] == 0 || in_scan[id])
                return false;
            in_scan[id] = true;
            covered += blocks[id];
            auto& coefficients = known[id];
            // libjpeg warns of AC before DC and of bits out of turn.
            if (scan->spectral_start > 0 && coefficients[0] < 0)
                return false;
            for (int k = scan->spectral_start; k <= scan->spectral_end; ++k) {
                if (scan->high_bit != std::max<int>(coefficients[std::size_t(k)], 0))
                    return false;
                coefficients[std::size_t(k)] = int8_t(scan->low_bit);
            }
        }
        if (covered > max_blocks)
            return false;
    }
    if (segments.failed() || frames != 1)
        return false;
    for (int id = 0; id < 256; ++id)
        for (int k = 0; k <= 9 && blocks[std::size_t(id)] > 0; ++k)
            if (known[std::size_t(id)][std::size_t(k)] != 0)
                return false;
    return true;
}

void ScanSkippingSource::install(j_decompress_ptr cinfo, std::span<const uint8_t> bytes) {
    bytes_ = bytes;
    resume_ = bytes.size();
    jpeg_source_mgr& manager = link_.manager;
    manager.next_input_byte = bytes.data();
    manager.bytes_in_buffer = bytes.size();
    manager.init_source = start;
    manager.fill_input_buffer = fill;
    manager.skip_input_data = skip;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = start;
    link_.source = this;
    cinfo->src = &link_.manager;
}

void ScanSkippingSource::leave_out_ac_of(const std::array<bool, 256>& components) {
    left_out_ = components;
    segments_.emplace(bytes_);
    hand_out_from(std::size_t(link_.manager.next_input_byte - bytes_.data()));
}

void ScanSkippingSource::hand_out_from(std::size_t from) {
    std::size_t stop = bytes_.size();
    resume_ = bytes_.size();
    while (const auto segment = segments_->next()) {
        if (segment->begin < from || segment->marker != sos)
            continue;
        const auto scan = read_scan_header(bytes_, *segment);
        if (scan && scan->spectral_start > 0 && left_out_[scan->components[0]]) {
            // Scans side by side: libjpeg's readers take a filled buffer to be non-empty.
            if (segment->begin == from) {
                from = segment->end;
                continue;
            }
            stop = segment->begin;
            resume_ = segment->end;
            break;
        }
    }
    link_.manager.next_input_byte = bytes_.data() + from;
    link_.manager.bytes_in_buffer = stop - from;
}

// As libjpeg's memory source: past the end, a warning and an end of image.
boolean ScanSkippingSource::fill(j_decompress_ptr cinfo) {
    ScanSkippingSource& self = of(cinfo);
    if (self.resume_ < self.bytes_.size()) {
        self.hand_out_from(self.resume_);
        return TRUE;
    }
    static const JOCTET end_of_image[] = {0xFF, JPEG_EOI};
    WARNMS(cinfo, JWRN_JPEG_EOF);
    self.link_.manager.next_input_byte = end_of_image;
    self.link_.manager.bytes_in_buffer = 2;
    return TRUE;
}

void ScanSkippingSource::skip(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr& manager = of(cinfo).link_.manager;
    if (count <= 0)
        return;
    while (std::size_t(count) > manager.bytes_in_buffer) {
        count -= long(manager.bytes_in_buffer);
        fill(cinfo);
    }
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= std::size_t(count);
}

}  // namespace rt::picture
