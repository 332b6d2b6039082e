// JPEG files through libjpeg: baseline, progressive, greyscale, and CMYK or YCCK
// with Adobe's inverted values. A picture that will be shown at half size or less
// is decoded at 1/2, 1/4 or 1/8 scale in the DCT domain.
#include <cstdio>  // jpeglib.h uses FILE

#include <jpeglib.h>
// After jpeglib.h: its configuration decides which messages exist.
#include <jerror.h>

#include <QRect>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <optional>
#include <vector>

#include "picture/decoder.h"
#include "picture/jpeg_coefficients.h"
#include "picture/jpeg_scans.h"
#include "picture/picture_memory.h"
#include "picture/placement.h"

namespace rt::picture {
namespace {

// Beyond any sensible progression; a file with more scans is taken to be hostile.
constexpr int max_scans = 1000;
// Arithmetic coding and end-of-band runs let a scan cover every block in next to no
// bytes, so the scans' work is bounded too: beyond one covering of the frame, which
// any decode of the picture costs, at most 256 blocks per byte of the file (usual
// files cover under 50), and 2^26 blocks in all, about what a usual progression of
// the largest picture covers.
constexpr uint64_t max_scanned_blocks_per_byte = 256;
constexpr uint64_t max_scanned_blocks = uint64_t{1} << 26;
// libjpeg's own buffers (whole-image coefficients of a progressive file).
constexpr long jpeg_memory_limit = 1L << 30;
// Huffman coding spends at least one bit on a block, which covers at most 32 × 32 pixels.
constexpr uint64_t huffman_pixels_per_byte = 8 * 32 * 32;
// Arithmetic coding spends next to nothing on a flat block: one colour at the picture
// cap, 16384 × 16384, takes 125 bytes, and no real file is under 64, the least this
// allows a picture at the cap.
constexpr uint64_t arithmetic_pixels_per_byte = uint64_t{1} << 22;

// QImage::Format_ARGB32 as bytes in memory.
constexpr J_COLOR_SPACE argb32_space =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool sniff(Head head) { return head[0] == 0xFF && head[1] == 0xD8; }

// libjpeg hands back the error manager's address; the jump target travels with it.
struct JpegFailure {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    DecodeError error = DecodeError::damaged;
};

[[noreturn]] void fail(j_common_ptr cinfo, DecodeError error) {
    auto* failure = reinterpret_cast<JpegFailure*>(cinfo->err);
    failure->error = error;
    std::longjmp(failure->jump, 1);
}

DecodeError error_of(int code) {
    switch (code) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW: return DecodeError::too_large;
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF: return DecodeError::truncated;
    case JERR_BAD_PRECISION:
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_CONVERSION_NOTIMPL: return DecodeError::unsupported;
    default: return DecodeError::damaged;
    }
}

void on_error(j_common_ptr cinfo) { fail(cinfo, error_of(cinfo->err->msg_code)); }

// Warnings about missing or corrupt data fail the decode; libjpeg would go on with grey.
void on_message(j_common_ptr cinfo, int level) {
    if (level != -1)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF: fail(cinfo, DecodeError::truncated);
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL: fail(cinfo, DecodeError::damaged);
    default: break;
    }
}

void no_output(j_common_ptr) {}

// libjpeg hands back the progress manager's address; the count travels with it.
struct ScanCount {
    jpeg_progress_mgr manager{};
    uint64_t file_bytes = 0;
    int scan = 0;              // the last scan counted
    uint64_t scan_blocks = 0;  // blocks covered by the scans so far
};

uint64_t blocks_of(const jpeg_component_info& component) {
    return uint64_t(component.width_in_blocks) * component.height_in_blocks;
}

// The most blocks the scans of the file may cover.
uint64_t scanned_blocks_allowed(const jpeg_decompress_struct& cinfo, uint64_t file_bytes) {
    uint64_t frame = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        frame += blocks_of(cinfo.comp_info[i]);
    return std::min(max_scanned_blocks, frame + max_scanned_blocks_per_byte * file_bytes);
}

// Called for every row of coefficient blocks a scan brings, so a new scan is seen at its start.
void on_progress(j_common_ptr common) {
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* count = reinterpret_cast<ScanCount*>(cinfo->progress);
    if (cinfo->input_scan_number == count->scan)
        return;
    count->scan = cinfo->input_scan_number;
    for (int i = 0; i < cinfo->comps_in_scan; ++i)
        count->scan_blocks += blocks_of(*cinfo->cur_comp_info[i]);
    if (count->scan > max_scans ||
        count->scan_blocks > scanned_blocks_allowed(*cinfo, count->file_bytes))
        fail(common, DecodeError::damaged);
}

// The largest DCT reduction whose output still covers the placed size.
unsigned reduction_for(QSize picture, QSize fit) {
    if (fit.isEmpty())
        return 1;
    const QSize placed = place_picture(picture, QRect(QPoint(0, 0), fit)).size();
    for (const int d : {8, 4, 2})
        if ((picture.width() + d - 1) / d >= placed.width() &&
            (picture.height() + d - 1) / d >= placed.height())
            return unsigned(d);
    return 1;
}

// Adobe CMYK stores inverted values, so each colour is the stored value times K.
void cmyk_to_argb32(uint8_t* row, unsigned width) {
    auto* out = reinterpret_cast<QRgb*>(row);
    for (unsigned x = 0; x < width; ++x) {
        const uint8_t* p = row + 4 * x;
        const unsigned k = p[3];
        out[x] = qRgb(int((p[0] * k + 127) / 255), int((p[1] * k + 127) / 255),
                      int((p[2] * k + 127) / 255));
    }
}

// Everything libjpeg may jump past lives here, outside the frame that calls setjmp.
struct JpegJob {
    JpegFailure failure;
    ScanCount progress;
    jpeg_decompress_struct cinfo{};
    JpegCoefficientArrays coefficients;
    ScanSkippingSource source;
    std::vector<QRgb> row;
};

// At an eighth, the AC scans of the components drawn 1 × 1 are left out where that
// changes nothing (jpeg_scans.h).
void leave_out_unneeded_scans(JpegJob& job, std::span<const uint8_t> bytes) {
    const jpeg_decompress_struct& cinfo = job.cinfo;
    if (!cinfo.progressive_mode)
        return;
    std::array<bool, 256> dc_only{};
    ComponentBlocks blocks{};
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& component = cinfo.comp_info[i];
        const auto id = std::size_t(component.component_id & 0xFF);
        blocks[id] = blocks_of(component);
        dc_only[id] = component.DCT_scaled_size == 1;
    }
    if (std::find(dc_only.begin(), dc_only.end(), true) == dc_only.end())
        return;
    if (!scans_may_be_left_out(bytes, blocks, max_scans,
                               scanned_blocks_allowed(cinfo, bytes.size())))
        return;
    job.cinfo.do_block_smoothing = FALSE;  // it would guess the AC coefficients left out
    job.source.leave_out_ac_of(dc_only);
}

// The sink is told the output size, and one row is kept to decode into.
bool begin_output(JpegJob& job, PictureSink& sink) {
    const jpeg_decompress_struct& cinfo = job.cinfo;
    const QSize size(int(cinfo.image_width), int(cinfo.image_height));
    const QSize rows(int(cinfo.output_width), int(cinfo.output_height));
    if (!sink.begin(size, rows, Alpha::opaque))
        return false;
    auto row = allocate_row(rows.width());
    if (!row)
        return false;
    job.row = std::move(*row);
    return true;
}

// No object with a destructor may be alive in here across a libjpeg call.
bool run_decode(JpegJob& job, std::span<const uint8_t> bytes, QSize fit, PictureSink& sink) {
    j_decompress_ptr cinfo = &job.cinfo;
    if (setjmp(job.failure.jump))
        return false;
    jpeg_create_decompress(cinfo);
    job.coefficients.serve(cinfo);
    cinfo->mem->max_memory_to_use = jpeg_memory_limit;
    cinfo->progress = &job.progress.manager;
    job.source.install(cinfo, bytes);
    jpeg_read_header(cinfo, TRUE);

    if (!plausible_for_data(
            cinfo->image_width, cinfo->image_height, bytes.size(),
            cinfo->arith_code ? arithmetic_pixels_per_byte : huffman_pixels_per_byte)) {
        job.failure.error = DecodeError::damaged;
        return false;
    }
    bool cmyk = false;
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB: cinfo->out_color_space = argb32_space; break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default: job.failure.error = DecodeError::unsupported; return false;
    }
    cinfo->scale_num = 1;
    cinfo->scale_denom =
        reduction_for(QSize(int(cinfo->image_width), int(cinfo->image_height)), fit);
    jpeg_calc_output_dimensions(cinfo);
    leave_out_unneeded_scans(job, bytes);
    if (!begin_output(job, sink)) {
        job.failure.error = DecodeError::too_large;
        return false;
    }

    jpeg_start_decompress(cinfo);
    auto* row = reinterpret_cast<JSAMPROW>(job.row.data());
    while (cinfo->output_scanline < cinfo->output_height) {
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            job.failure.error = DecodeError::truncated;
            return false;
        }
        if (cmyk)
            cmyk_to_argb32(row, cinfo->output_width);
        sink.add_row(row);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

std::optional<DecodeError> stream(std::span<const uint8_t> bytes, QSize fit, PictureSink& sink) {
    JpegJob job;
    job.cinfo.err = jpeg_std_error(&job.failure.manager);
    job.failure.manager.error_exit = on_error;
    job.failure.manager.emit_message = on_message;
    job.failure.manager.output_message = no_output;
    job.progress.manager.progress_monitor = on_progress;
    job.progress.file_bytes = bytes.size();
    const bool decoded = run_decode(job, bytes, fit, sink);
    jpeg_destroy_decompress(&job.cinfo);
    if (!decoded)
        return job.failure.error;
    return std::nullopt;
}

}  // namespace

const Decoder jpeg_decoder{Format::jpeg, sniff, stream};

}  // namespace rt::picture
