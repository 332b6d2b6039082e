/*
 * Holds the PNG decoder to libpng's simplified API as its reference. Fixture files check the alpha
 * kind and the pixels, then a sweep over generated files varies colour type, depth, interlace,
 * ancillary chunks and size. In the sweep each file is decoded whole and also straight into a
 * client rectangle, and the two results must agree. The chunk builders above the sweep supply the
 * chunks that go before the image data.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <QColor>
#include <QRect>
#include <string>
#include <variant>

#include "picture/decoder.h"
#include "png_reference.h"
#include "png_writer.h"
#include "test_pictures.h"

namespace rt::picture {
namespace {

// libpng's simplified API's picture as ARGB32, as the decoder's whole picture holds it.
QImage simplified_api_bgra(const std::vector<uint8_t>& bytes) {
    const auto read = fuzz::simplified_png_read(bytes);
    // A failed read gives a null image here, so callers that need a real reference check the
    // variant themselves.
    const auto* pixels = std::get_if<QImage>(&read);
    return pixels ? pixels->convertToFormat(QImage::Format_ARGB32) : QImage();
}

struct PngKind {
    const char* name;
    Alpha alpha;
};

// Files without alpha are read as three bytes a pixel, the others as four.
TEST(PngDecoder, EveryKindComesOutAsTheSimplifiedApiGivesIt) {
    const PngKind kinds[] = {{"png_rgb.png", Alpha::opaque},
                             {"png_palette.png", Alpha::opaque},
                             {"png_rgb16.png", Alpha::opaque},
                             {"png_grey.png", Alpha::opaque},
                             {"png_alpha.png", Alpha::blend}};
    for (const PngKind& kind : kinds) {
        const auto bytes = testing::fixture(kind.name);
        const auto picture = testing::decode_ok(bytes);
        ASSERT_TRUE(picture) << kind.name;
        EXPECT_EQ(picture->alpha, kind.alpha) << kind.name;
        EXPECT_EQ(testing::max_channel_difference(picture->pixels, simplified_api_bgra(bytes)), 0)
            << kind.name;
    }
    // One kind is also held to a stored picture, so the check does not rest on libpng agreeing
    // with itself.
    const auto rgb = testing::decode_ok(testing::fixture("png_rgb.png"));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(testing::max_channel_difference(rgb->pixels, testing::reference("colours.ppm")), 0);
}

// The picture has four quadrants, split at column 18 and row 11, each with its own alpha. Colours
// must come back unmultiplied: the half transparent green keeps 255, where multiplying by alpha
// would leave 128.
TEST(PngDecoder, KeepsStraightAlpha) {
    const auto picture = testing::decode_ok(testing::fixture("png_alpha.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(37, 23));
    EXPECT_EQ(picture->alpha, Alpha::blend);
    const QImage& p = picture->pixels;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const bool left = x < 18, top = y < 11;
            // Only alpha is compared here, since a fully transparent pixel shows no colour.
            if (top && left)
                EXPECT_EQ(qAlpha(p.pixel(x, y)), 0) << x << "," << y;
            else if (top)
                EXPECT_EQ(p.pixel(x, y), qRgba(0, 255, 0, 0x80)) << x << "," << y;
            else if (left)
                EXPECT_EQ(p.pixel(x, y), qRgba(0, 0, 255, 0xFF)) << x << "," << y;
            else
                EXPECT_EQ(p.pixel(x, y), qRgba(255, 255, 255, 0x40)) << x << "," << y;
        }
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out(compressBound(uLong(bytes.size())));
    // In and out: compress2 takes the room available from size and leaves the bytes written in it,
    // which is why the buffer is cut afterwards.
    uLongf size = uLongf(out.size());
    compress2(out.data(), &size, bytes.data(), uLong(bytes.size()), 9);
    out.resize(size);
    return out;
}

// An ICC display profile of no tags, which libpng checks and keeps but reads nothing from.
std::vector<uint8_t> icc_chunk(bool colour) {
    // An ICC header is 128 bytes and the tag count after it takes 4. Both start as zeros, so the
    // count already says no tags and only the checked header words need filling in.
    std::vector<uint8_t> profile(132, 0);
    const auto put = [&](std::size_t at, std::vector<uint8_t> word) {
        std::copy(word.begin(), word.end(), profile.begin() + std::ptrdiff_t(at));
    };
    // The first word repeats the profile's length and has to stay equal to the vector's size. The
    // colour space word follows colour, because libpng refuses an RGB profile in a grey file and
    // the reverse.
    put(0, testing::be32(
               {132, 0, 0x02100000, 0x6D6E7472, colour ? 0x52474220u : 0x47524159u, 0x58595A20}));
    put(36, testing::be32({0x61637370}));
    put(68, testing::be32({0x0000F6D6, 0x00010000, 0x0000D32D}));
    // An iCCP chunk starts with a name, its ending zero and a compression method byte of 0; the
    // deflated profile follows.
    std::vector<uint8_t> data{'d', 'i', 's', 'p', 'l', 'a', 'y', 0, 0};
    const auto packed = deflated(profile);
    data.insert(data.end(), packed.begin(), packed.end());
    return data;
}

struct ColourKind {
    uint8_t colour_type;
    uint8_t bit_depth;
};

// One set of extra chunks to try with each colour kind. The chunks are made by a function because
// some, such as sBIT and iCCP, depend on the colour type.
struct ChunkCase {
    const char* name;
    // Asks make_png for a tRNS chunk, which is built there because its content depends on the
    // drawn samples or the palette size.
    bool transparency;
    std::vector<testing::PngChunk> (*chunks)(const ColourKind& kind);
};

// gAMA stores the gamma times 100000, so 100000 is linear and 45455 is about 1/2.2.
std::vector<testing::PngChunk> gamma(uint32_t value) { return {{"gAMA", testing::be32({value})}}; }

// Significant bits: three below the depth (palette entries are 8 bits), at least one.
std::vector<testing::PngChunk> significant_bits(const ColourKind& kind) {
    const int depth = kind.colour_type == 3 ? 8 : kind.bit_depth;
    // One byte for each channel: three for RGB and palette files, two for grey with alpha, four
    // for RGBA, one for grey. At depth 16 each byte is 13, and at depth 1 it is held at 1.
    const int count = kind.colour_type == 3 || kind.colour_type == 2 ? 3
                      : kind.colour_type == 4                        ? 2
                      : kind.colour_type == 6                        ? 4
                                                                     : 1;
    return {{"sBIT", std::vector<uint8_t>(std::size_t(count), uint8_t(std::max(1, depth - 3)))}};
}

const ChunkCase chunk_cases[] = {
    {"plain", false, [](const ColourKind&) { return std::vector<testing::PngChunk>{}; }},
    {"linear_gamma", false, [](const ColourKind&) { return gamma(100000); }},
    {"srgb_gamma", false, [](const ColourKind&) { return gamma(45455); }},
    {"odd_gamma", false, [](const ColourKind&) { return gamma(80000); }},
    {"srgb", false,
     [](const ColourKind&) {
         return std::vector<testing::PngChunk>{{"sRGB", {0}}};
     }},
    {"srgb_and_gamma", false,
     [](const ColourKind&) {
         return std::vector<testing::PngChunk>{{"gAMA", testing::be32({45455})}, {"sRGB", {1}}};
     }},
    {"primaries_and_gamma", false,
     [](const ColourKind&) {
         return std::vector<testing::PngChunk>{
             {"gAMA", testing::be32({55000})},
             {"cHRM", testing::be32({31270, 32900, 67000, 33000, 21000, 71000, 14000, 8000})}};
     }},
    {"significant_bits", false, significant_bits},
    {"icc_profile", false,
     [](const ColourKind& kind) {
         // Bit 2 of the colour type is set for RGB, palette and RGBA files, the ones that need a
         // colour profile.
         return std::vector<testing::PngChunk>{{"iCCP", icc_chunk(kind.colour_type & 2)}};
     }},
    {"transparency", true, [](const ColourKind&) { return std::vector<testing::PngChunk>{}; }},
    {"transparency_linear_gamma", true, [](const ColourKind&) { return gamma(100000); }},
};

// These are all the pairs of colour type and bit depth that the PNG standard allows.
const ColourKind colour_kinds[] = {
    {0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
    {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16},
};

// Odd sizes, and ones narrower and lower than the interlace passes' steps.
const QSize png_sizes[] = {{13, 11}, {1, 1}, {4, 3}, {35, 6}};

// The rows handed on are the simplified API's pixels for every colour type, bit depth and
// interlace, with and without the chunks that change them; a panel's shrink of them is the
// shrink of the whole picture.
TEST(PngDecoder, RowsAreTheSimplifiedApisPixelsForEveryKind) {
    // Small enough that 13 x 11 and 35 x 6 must shrink while 1 x 1 and 4 x 3 keep their size, so
    // both ways of placing are run.
    const QRect client(0, 0, 7, 5);
    const QColor background(0xF0, 0xF0, 0xF0);
    uint32_t seed = 1;
    for (const ColourKind& kind : colour_kinds)
        for (const ChunkCase& chunks : chunk_cases)
            for (const bool interlaced : {false, true})
                for (const QSize size : png_sizes) {
                    // Bit 4 of the colour type means an alpha channel. PNG forbids a tRNS chunk in
                    // such files, so those pairs are skipped.
                    const bool alpha_channel = kind.colour_type & 4;
                    if (chunks.transparency && alpha_channel)
                        continue;
                    const testing::PngLayout layout{uint32_t(size.width()),
                                                    uint32_t(size.height()),
                                                    kind.colour_type,
                                                    kind.bit_depth,
                                                    interlaced,
                                                    chunks.transparency};
                    // Each file gets its own seed. It has already moved on after this line, which
                    // is why the flat twin below asks for seed - 1.
                    const auto bytes = testing::make_png(layout, chunks.chunks(kind), seed++);
                    const std::string name = "type " + std::to_string(kind.colour_type) + ", " +
                                             std::to_string(kind.bit_depth) + " bits, " +
                                             chunks.name + (interlaced ? ", interlaced " : ", ") +
                                             std::to_string(size.width()) + "x" +
                                             std::to_string(size.height());
                    // Makes sure the reference itself could read the file; otherwise the
                    // comparisons below would say nothing about the decoder.
                    ASSERT_TRUE(std::holds_alternative<QImage>(fuzz::simplified_png_read(bytes)))
                        << name;
                    EXPECT_EQ(fuzz::png_differs_from_reference(bytes), std::nullopt) << name;
                    const auto whole = testing::decode_ok(bytes);
                    ASSERT_TRUE(whole) << name;
                    // Interlaced, the same samples give the same pixels; of 16 bits, where
                    // the simplified API loses the passes before the last, too.
                    if (interlaced) {
                        testing::PngLayout flat = layout;
                        flat.interlaced = false;
                        // The same seed and layout draw the same samples, palette and
                        // transparency, as make_png draws nothing that depends on the interlace.
                        const auto flat_bytes =
                            testing::make_png(flat, chunks.chunks(kind), seed - 1);
                        EXPECT_EQ(testing::max_channel_difference(whole->pixels,
                                                                  simplified_api_bgra(flat_bytes)),
                                  0)
                            << name;
                    }
                    // Decodes straight to the placed size. The check below repeats it in two
                    // steps, shrinking the whole picture to the size place_picture gives, and asks
                    // for equal images.
                    const auto placed = decode_placed(bytes, client, background);
                    ASSERT_TRUE(std::holds_alternative<PlacedPicture>(placed)) << name;
                    const QRect place = place_picture(whole->size, client);
                    EXPECT_EQ(std::get<PlacedPicture>(placed).pixels,
                              render_placed(*whole, place.size(), background))
                        << name;
                }
}

TEST(PngDecoder, BadHeaderChecksumIsDamaged) {
    auto bytes = testing::fixture("png_alpha.png");
    ASSERT_GT(bytes.size(), 20u);
    // The width of 37 becomes 36, still a legal width, so the checksum is what gives the damage
    // away.
    bytes[19] ^= 0x01;  // width's low byte, covered by the IHDR checksum
    EXPECT_EQ(testing::decode_error(bytes), DecodeError::damaged);
}

}  // namespace
}  // namespace rt::picture
