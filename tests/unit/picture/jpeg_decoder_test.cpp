#include <cstdio>  // jpeglib.h uses FILE

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "test_pictures.h"

namespace rt::picture {
namespace {

struct Quarters {
    QRgb top_left, top_right, bottom_left, bottom_right;
};

const Quarters colour_quarters{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                               qRgb(255, 255, 255)};
// The same quarters as the writer's grey, Rec. 709 luma: 0.2126 R + 0.7152 G + 0.0722 B.
const Quarters grey_quarters{qRgb(54, 54, 54), qRgb(182, 182, 182), qRgb(18, 18, 18),
                             qRgb(255, 255, 255)};

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && qAlpha(a) == qAlpha(b);
}

// Compares the middle of each quarter, away from the blocks along the edges.
void expect_quarters(const QImage& image, const Quarters& q) {
    const int w = image.width(), h = image.height();
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {{w / 4, h / 4, q.top_left},
                  {3 * w / 4, h / 4, q.top_right},
                  {w / 4, 3 * h / 4, q.bottom_left},
                  {3 * w / 4, 3 * h / 4, q.bottom_right}};
    for (const auto& p : probes)
        EXPECT_TRUE(near(image.pixel(p.x, p.y), p.colour, 12))
            << "at " << p.x << "," << p.y << ": " << std::hex << image.pixel(p.x, p.y);
}

struct JpegFixture {
    const char* file;
    const Quarters* quarters;
};

void PrintTo(const JpegFixture& c, std::ostream* out) { *out << c.file; }

const JpegFixture jpeg_fixtures[] = {
    {"jpeg_baseline.jpg", &colour_quarters},
    {"jpeg_progressive.jpg", &colour_quarters},
    {"jpeg_grey.jpg", &grey_quarters},
    {"jpeg_cmyk.jpg", &colour_quarters},
};

class JpegFixtureTest : public ::testing::TestWithParam<JpegFixture> {};

TEST_P(JpegFixtureTest, DecodesTheQuarters) {
    const auto picture = testing::decode_ok(testing::fixture(GetParam().file));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(64, 48));
    EXPECT_EQ(picture->pixels.size(), QSize(64, 48));
    EXPECT_EQ(picture->alpha, Alpha::opaque);
    expect_quarters(picture->pixels, *GetParam().quarters);
}

INSTANTIATE_TEST_SUITE_P(Files, JpegFixtureTest, ::testing::ValuesIn(jpeg_fixtures));

struct ScaledCase {
    QSize fit;
    QSize pixels;
};

void PrintTo(const ScaledCase& c, std::ostream* out) {
    *out << "fit " << c.fit.width() << "x" << c.fit.height();
}

// 2000 x 1500 placed in fit; the largest reduction whose output still covers the placed size.
const ScaledCase scaled_cases[] = {
    {{0, 0}, {2000, 1500}},        // no fit known: full size
    {{3000, 3000}, {2000, 1500}},  // not shrunk
    {{1500, 1400}, {2000, 1500}},  // shrunk to 1500 x 1125: less than half
    {{629, 594}, {1000, 750}},     // placed 629 x 471
    {{300, 400}, {500, 375}},      // placed 300 x 225
    {{200, 200}, {250, 188}},      // placed 200 x 150
};

class JpegScaledTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(JpegScaledTest, ReducesInTheDctDomainKeepingTheFullSize) {
    const auto picture = testing::decode_ok(testing::fixture("jpeg_large.jpg"), GetParam().fit);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(2000, 1500));
    EXPECT_EQ(picture->pixels.size(), GetParam().pixels);
    expect_quarters(picture->pixels, colour_quarters);
}

INSTANTIATE_TEST_SUITE_P(Fits, JpegScaledTest, ::testing::ValuesIn(scaled_cases));

// Encodes a picture, 16 x 16 unless told, with libjpeg, for what the command-line
// writers do not make.
class TestEncoder {
public:
    TestEncoder(int components, J_COLOR_SPACE input, J_COLOR_SPACE stored, QSize size = {16, 16}) {
        cinfo_.err = jpeg_std_error(&error_);
        jpeg_create_compress(&cinfo_);
        jpeg_mem_dest(&cinfo_, &buffer_, &size_);
        cinfo_.image_width = JDIMENSION(size.width());
        cinfo_.image_height = JDIMENSION(size.height());
        cinfo_.input_components = components;
        cinfo_.in_color_space = input;
        jpeg_set_defaults(&cinfo_);
        jpeg_set_colorspace(&cinfo_, stored);
        jpeg_set_quality(&cinfo_, 95, TRUE);
    }
    ~TestEncoder() {
        jpeg_destroy_compress(&cinfo_);
        std::free(buffer_);
    }

    void set_scans(const std::vector<jpeg_scan_info>& scans) {
        cinfo_.scan_info = scans.data();
        cinfo_.num_scans = int(scans.size());
    }

    void set_progressive() { jpeg_simple_progression(&cinfo_); }

    // Chroma as sharp as luma, where libjpeg's default halves it both ways.
    void set_full_chroma() {
        cinfo_.comp_info[0].h_samp_factor = 1;
        cinfo_.comp_info[0].v_samp_factor = 1;
    }

    void set_restart_rows(int rows) { cinfo_.restart_in_rows = rows; }

    void set_arithmetic() { cinfo_.arith_code = TRUE; }

    // Every pixel the same sample values.
    std::vector<uint8_t> encode(std::vector<uint8_t> pixel) {
        std::vector<uint8_t> row;
        for (JDIMENSION x = 0; x < cinfo_.image_width; ++x)
            row.insert(row.end(), pixel.begin(), pixel.end());
        return encode_rows([&](int) { return row; });
    }

    // Samples that vary across, down and between components.
    std::vector<uint8_t> encode_pattern() {
        return encode_rows([&](int y) {
            std::vector<uint8_t> row;
            for (int x = 0; x < int(cinfo_.image_width); ++x)
                for (int c = 0; c < cinfo_.input_components; ++c)
                    row.push_back(uint8_t(x * 37 + y * 11 + c * 80));
            return row;
        });
    }

private:
    std::vector<uint8_t> encode_rows(const std::function<std::vector<uint8_t>(int)>& row_at) {
        jpeg_start_compress(&cinfo_, TRUE);
        while (cinfo_.next_scanline < cinfo_.image_height) {
            std::vector<uint8_t> row = row_at(int(cinfo_.next_scanline));
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&cinfo_, &r, 1);
        }
        jpeg_finish_compress(&cinfo_);
        return {buffer_, buffer_ + size_};
    }

    jpeg_error_mgr error_{};
    jpeg_compress_struct cinfo_{};
    unsigned char* buffer_ = nullptr;
    unsigned long size_ = 0;
};

TEST(JpegDecoder, YcckWithInvertedValues) {
    TestEncoder encoder(4, JCS_CMYK, JCS_YCCK);
    // Adobe stores 255 - C, 255 - M, 255 - Y, 255 - K: this is C 0, M 255, Y 255, K 0, red.
    const auto bytes = encoder.encode({255, 0, 0, 255});
    const auto picture = testing::decode_ok(bytes);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(near(picture->pixels.pixel(8, 8), qRgb(255, 0, 0), 12))
        << std::hex << picture->pixels.pixel(8, 8);
}

// A valid progression of 1 + components x 63 x 11 scans: each coefficient of each
// component on its own, its bits sent one at a time.
std::vector<jpeg_scan_info> one_coefficient_per_scan(int components) {
    std::vector<jpeg_scan_info> scans;
    scans.push_back({components, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int c = 0; c < components; ++c)
        for (int k = 1; k < 64; ++k) {
            scans.push_back({1, {c, 0, 0, 0}, k, k, 0, 10});
            for (int bit = 10; bit > 0; --bit)
                scans.push_back({1, {c, 0, 0, 0}, k, k, bit, bit - 1});
        }
    return scans;
}

TEST(JpegDecoder, LongProgressionWithinTheScanLimitDecodes) {
    TestEncoder encoder(1, JCS_GRAYSCALE, JCS_GRAYSCALE);
    const auto scans = one_coefficient_per_scan(1);  // 694 scans
    encoder.set_scans(scans);
    const auto picture = testing::decode_ok(encoder.encode({140}));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(near(picture->pixels.pixel(8, 8), qRgb(140, 140, 140), 4));
}

TEST(JpegDecoder, TooManyScansFail) {
    TestEncoder encoder(3, JCS_RGB, JCS_YCbCr);
    const auto scans = one_coefficient_per_scan(3);  // 2080 scans
    encoder.set_scans(scans);
    EXPECT_EQ(testing::decode_error(encoder.encode({10, 200, 30})), DecodeError::damaged);
}

// The same coefficients in one interleaved scan, in a scan per component and in a
// progression: what libjpeg keeps between scans must give the same pixels, whole and
// reduced to an eighth. Three rows of MCUs and a part of one.
TEST(JpegDecoder, ScansOfEveryKindGiveTheSamePixels) {
    const QSize size(56, 54);
    const std::vector<jpeg_scan_info> per_component = {{1, {0, 0, 0, 0}, 0, 63, 0, 0},
                                                       {1, {1, 0, 0, 0}, 0, 63, 0, 0},
                                                       {1, {2, 0, 0, 0}, 0, 63, 0, 0}};
    TestEncoder baseline(3, JCS_RGB, JCS_YCbCr, size);
    TestEncoder separate(3, JCS_RGB, JCS_YCbCr, size);
    separate.set_scans(per_component);
    TestEncoder progressive(3, JCS_RGB, JCS_YCbCr, size);
    progressive.set_progressive();
    const auto one_scan = baseline.encode_pattern();
    for (const auto& bytes : {separate.encode_pattern(), progressive.encode_pattern()})
        for (const QSize fit : {QSize(), QSize(7, 7)}) {
            const auto expected = testing::decode_ok(one_scan, fit);
            const auto picture = testing::decode_ok(bytes, fit);
            ASSERT_TRUE(expected && picture);
            EXPECT_EQ(picture->pixels.size(), fit.isEmpty() ? size : QSize(7, 7));
            EXPECT_EQ(testing::max_channel_difference(picture->pixels, expected->pixels), 0)
                << fit.width();
        }
}

// 30000 x 15000 needs 1.35 GB of coefficients between scans, over libjpeg's 1 GiB.
TEST(JpegDecoder, CoefficientsOverTheMemoryLimitAreTooLarge) {
    TestEncoder encoder(3, JCS_RGB, JCS_YCbCr);
    encoder.set_progressive();
    auto bytes = encoder.encode_pattern();
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC2) {
            bytes[i + 5] = uint8_t(15000 >> 8);
            bytes[i + 6] = uint8_t(15000 & 0xFF);
            bytes[i + 7] = uint8_t(30000 >> 8);
            bytes[i + 8] = uint8_t(30000 & 0xFF);
            break;
        }
    // A comment makes the file long enough for the size it claims.
    std::vector<uint8_t> comment = {0xFF, 0xFE, 0xFF, 0xFF};
    comment.resize(4 + 65533, ' ');
    bytes.insert(bytes.begin() + 2, comment.begin(), comment.end());
    EXPECT_EQ(testing::decode_error(bytes, {629, 594}), DecodeError::too_large);
}

// libjpeg's own decode at an eighth of the size, block smoothing and all.
QImage libjpeg_eighth(const std::vector<uint8_t>& bytes) {
    jpeg_error_mgr error{};
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_ARGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

jpeg_scan_info scan(int component, int first, int last, int high, int low) {
    return {1, {component, 0, 0, 0}, first, last, high, low};
}

struct ProgressionCase {
    const char* name;
    int components;                     // 3 as YCbCr, or 1 grey
    std::vector<jpeg_scan_info> scans;  // none: libjpeg's simple progression
    bool full_chroma = false;
    int restart_rows = 0;
    bool arithmetic = false;  // and without DAC segments, so scans sit next to each other
};

// libjpeg writes a DAC segment before each arithmetic scan; its own hold only the
// defaults, so the file means the same without them. Scan data stuff every 0xFF, and
// the tables of these files hold none, so 0xFF 0xCC stands only at a DAC.
std::vector<uint8_t> without_dac_segments(std::vector<uint8_t> bytes) {
    for (std::size_t i = 2; i + 3 < bytes.size();) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xCC)
            bytes.erase(
                bytes.begin() + std::ptrdiff_t(i),
                bytes.begin() +
                    std::ptrdiff_t(i + 2 + (std::size_t(bytes[i + 2]) << 8 | bytes[i + 3])));
        else
            ++i;
    }
    return bytes;
}

// Complete progressions, where an eighth leaves scans out, and ones libjpeg smooths,
// where it must not.
const ProgressionCase progressions[] = {
    {"simple, chroma halved", 3, {}},
    {"simple, full chroma", 3, {}, true},
    {"simple, restart every row", 3, {}, false, 1},
    {"grey, 10 to 63 left at a bit",
     1,
     {scan(0, 0, 0, 0, 0), scan(0, 1, 9, 0, 0), scan(0, 10, 63, 0, 1)}},
    {"grey, never refined", 1, {scan(0, 0, 0, 0, 0), scan(0, 1, 63, 0, 1)}},
    {"grey, DC only", 1, {scan(0, 0, 0, 0, 0)}},
    {"grey, arithmetic, scans left out side by side",
     1,
     {scan(0, 0, 0, 0, 0), scan(0, 1, 5, 0, 1), scan(0, 6, 63, 0, 1), scan(0, 1, 63, 1, 0)},
     false,
     0,
     true},
};

TEST(JpegDecoder, AnEighthOfAProgressionIsLibjpegsOwn) {
    const QSize size(56, 54);
    for (const ProgressionCase& c : progressions) {
        TestEncoder encoder(c.components, c.components == 3 ? JCS_RGB : JCS_GRAYSCALE,
                            c.components == 3 ? JCS_YCbCr : JCS_GRAYSCALE, size);
        if (c.full_chroma)
            encoder.set_full_chroma();
        encoder.set_restart_rows(c.restart_rows);
        if (c.scans.empty())
            encoder.set_progressive();
        else
            encoder.set_scans(c.scans);
        if (c.arithmetic)
            encoder.set_arithmetic();
        const auto encoded = encoder.encode_pattern();
        const auto bytes = c.arithmetic ? without_dac_segments(encoded) : encoded;
        const auto picture = testing::decode_ok(bytes, {7, 7});
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(testing::max_channel_difference(picture->pixels, libjpeg_eighth(bytes)), 0)
            << c.name;
    }
}

// The data of the scans a reduced decode leaves out are not read: cut short they still
// fail it, as an incomplete file; damaged, they do not.
TEST(JpegDecoder, AnEighthReadsNoLeftOutScan) {
    TestEncoder encoder(3, JCS_RGB, JCS_YCbCr, {56, 54});
    encoder.set_progressive();
    const auto bytes = encoder.encode_pattern();
    for (const std::size_t length :
         {bytes.size() / 4, bytes.size() / 2, 3 * bytes.size() / 4, bytes.size() - 16}) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
        EXPECT_TRUE(testing::decode_error(cut, {7, 7})) << "cut to " << length;
    }
    // The last scan of libjpeg's simple progression refines the luma's AC coefficients.
    std::size_t last_scan = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA)
            last_scan = i;
    auto damaged = bytes;
    for (std::size_t i = last_scan + 12; i < damaged.size() - 4; ++i)
        damaged[i] = 0x00;
    const auto whole = testing::decode_ok(bytes, {7, 7});
    const auto eighth = testing::decode_ok(damaged, {7, 7});
    ASSERT_TRUE(whole && eighth);
    EXPECT_EQ(testing::max_channel_difference(eighth->pixels, whole->pixels), 0);
}

struct FlatCase {
    const char* name;
    int components;  // 3 as YCbCr, or 1 grey
    bool arithmetic;
    int side = 8000;
    int claimed = 0;  // the side the frame header is then made to say, if any
    std::optional<DecodeError> error = std::nullopt;
};

// One colour: Huffman coding spends at least two bits on a block, arithmetic coding
// next to nothing, so the arithmetic files are some 200 bytes, even at the picture
// cap. Such a file still may not claim a picture over the cap.
const FlatCase flat_cases[] = {
    {"Huffman, grey", 1, false},
    {"arithmetic, grey", 1, true},
    {"arithmetic, colour", 3, true},
    {"arithmetic, grey, at the cap", 1, true, 16384},
    {"arithmetic, grey, said to be over the cap", 1, true, 8000, 60000, DecodeError::damaged},
};

// Sets the sides a sequential frame header says.
void claim_side(std::vector<uint8_t>& bytes, int side) {
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC9)) {
            bytes[i + 5] = bytes[i + 7] = uint8_t(side >> 8);
            bytes[i + 6] = bytes[i + 8] = uint8_t(side & 0xFF);
            return;
        }
    ADD_FAILURE() << "no frame header";
}

TEST(JpegDecoder, LargeFlatPicturesDecodeHoweverSmallTheirFile) {
    for (const FlatCase& c : flat_cases) {
        TestEncoder encoder(c.components, c.components == 3 ? JCS_RGB : JCS_GRAYSCALE,
                            c.components == 3 ? JCS_YCbCr : JCS_GRAYSCALE, {c.side, c.side});
        if (c.arithmetic)
            encoder.set_arithmetic();
        const QRgb colour = c.components == 3 ? qRgb(200, 120, 40) : qRgb(90, 90, 90);
        auto bytes = encoder.encode(c.components == 3 ? std::vector<uint8_t>{200, 120, 40}
                                                      : std::vector<uint8_t>{90});
        if (c.claimed)
            claim_side(bytes, c.claimed);
        if (c.error) {
            EXPECT_EQ(testing::decode_error(bytes, {629, 594}), *c.error) << c.name;
            continue;
        }
        const auto picture = testing::decode_ok(bytes, {629, 594});
        ASSERT_TRUE(picture) << c.name << ", " << bytes.size() << " bytes";
        EXPECT_EQ(picture->size, QSize(c.side, c.side)) << c.name;
        const int eighth = c.side / 8;
        EXPECT_EQ(picture->pixels.size(), QSize(eighth, eighth)) << c.name;
        for (const QPoint at :
             {QPoint(0, 0), QPoint(eighth / 2, eighth / 2), QPoint(eighth - 1, eighth - 1)})
            EXPECT_TRUE(near(picture->pixels.pixel(at), colour, 3))
                << c.name << " at " << at.x() << "," << at.y() << ": " << std::hex
                << picture->pixels.pixel(at);
    }
}

TEST(JpegDecoder, TwelveBitPrecisionIsUnsupported) {
    auto bytes = testing::fixture("jpeg_baseline.jpg");
    for (std::size_t i = 0; i + 4 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 4] = 12;
            break;
        }
    EXPECT_EQ(testing::decode_error(bytes), DecodeError::unsupported);
}

}  // namespace
}  // namespace rt::picture
