/*
 * Helpers for the picture decoder's tests: they load fixture files, build or damage files in
 * memory, run the decoder and compare images. A helper that cannot do its work records a test
 * failure and returns an empty or extreme value instead of stopping the test, so callers check
 * what they get. Numbers are written low byte first, by the patch functions and FileBuilder alike.
 */
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <variant>

#include "picture/decoder.h"

namespace rt::picture {

// Has to stand in the namespace of DecodeError, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(DecodeError error, std::ostream* out) { *out << to_string(error); }

namespace testing {

std::vector<uint8_t> fixture(const std::string& name) {
    const std::string path = std::string(PICTURE_FIXTURE_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "missing fixture " << path << " (made by the picture_fixtures test)";
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> picture_fixture_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PICTURE_FIXTURE_DIR))
        if (entry.path().extension() != ".ppm")
            names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

std::string test_name(const std::string& fixture) {
    std::string name = fixture;
    // GoogleTest takes letters, digits and underscores in a test name, so "a-b.png" becomes
    // "a_b_png". Two fixtures that differ in replaced characters alone would get the same name.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

QImage reference(const std::string& name) {
    const auto bytes = fixture(name);
    // Reads the header from the first 32 bytes at most, so it has to fit into them.
    std::istringstream header(
        std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 32)));
    std::string magic;
    int width = 0, height = 0, max = 0;
    header >> magic >> width >> height >> max;
    // A single whitespace byte separates the header from the pixels. For "P6", "2 1" and "255" on
    // lines of their own, reading stops at 10, the pixels start at 11, and the file must be 11 + 3
    // × 2 × 1 = 17 bytes long.
    const std::size_t start = std::size_t(header.tellg()) + 1;
    if (magic != "P6" || max != 255 || bytes.size() != start + std::size_t(3 * width * height)) {
        ADD_FAILURE() << name << " is not an 8-bit P6 file";
        return {};
    }
    QImage image(width, height, QImage::Format_ARGB32);
    const uint8_t* p = bytes.data() + start;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3)
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    return image;
}

std::optional<DecodedPicture> decode_ok(const std::vector<uint8_t>& bytes, QSize fit) {
    auto result = decode_picture(bytes, fit);
    if (auto* error = std::get_if<DecodeError>(&result)) {
        ADD_FAILURE() << "decode failed: " << to_string(*error);
        return std::nullopt;
    }
    auto& picture = std::get<DecodedPicture>(result);
    EXPECT_EQ(picture.pixels.format(), QImage::Format_ARGB32);
    // The name refers into the local result, so without std::move the picture would be copied.
    return std::move(picture);
}

// Nullopt means that decoding succeeded. No failure is recorded for it; the caller compares the
// value with the error it expects.
std::optional<DecodeError> decode_error(const std::vector<uint8_t>& bytes, QSize fit) {
    const auto result = decode_picture(bytes, fit);
    if (const auto* error = std::get_if<DecodeError>(&result))
        return *error;
    return std::nullopt;
}

// Checks that decoding straight into place gives the same as decoding the whole picture and then
// placing and rendering it: the same rectangle and identical pixels, or the same error.
void expect_placed_as_whole(const std::vector<uint8_t>& bytes, const QRect& client,
                            QColor background) {
    const auto whole = decode_picture(bytes, client.size());
    const auto placed = decode_placed(bytes, client, background);
    if (const auto* error = std::get_if<DecodeError>(&whole)) {
        ASSERT_TRUE(std::holds_alternative<DecodeError>(placed));
        EXPECT_EQ(std::get<DecodeError>(placed), *error);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<PlacedPicture>(placed));
    const auto& decoded = std::get<DecodedPicture>(whole);
    const auto& picture = std::get<PlacedPicture>(placed);
    const QRect place = place_picture(decoded.size, client);
    EXPECT_EQ(picture.place, place);
    EXPECT_EQ(picture.pixels, render_placed(decoded, place.size(), background));
}

int max_channel_difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        ADD_FAILURE() << "sizes differ";
        // The largest difference there can be, so a comparison with a smaller tolerance fails as
        // well.
        return 255;
    }
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The largest difference over the four channels, not their sum: (10, 20, 30) against
            // (12, 20, 25) gives 5.
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

void patch16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value) {
    // The value 0x1234 is stored as 34 12. at() throws when the position lies past the end, so a
    // patch cannot grow the file or write beyond it.
    bytes.at(at) = uint8_t(value);
    bytes.at(at + 1) = uint8_t(value >> 8);
}

void patch32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    // Low half first: 0x12345678 is stored as 78 56 34 12.
    patch16(bytes, at, uint16_t(value));
    patch16(bytes, at + 2, uint16_t(value >> 16));
}

FileBuilder& FileBuilder::u8(uint8_t value) {
    data.push_back(value);
    return *this;
}

FileBuilder& FileBuilder::u16(uint16_t value) { return u8(uint8_t(value)).u8(uint8_t(value >> 8)); }

FileBuilder& FileBuilder::u32(uint32_t value) {
    return u16(uint16_t(value)).u16(uint16_t(value >> 16));
}

FileBuilder& FileBuilder::raw(std::initializer_list<uint8_t> values) {
    data.insert(data.end(), values);
    return *this;
}

FileBuilder& FileBuilder::fill(std::size_t count, uint8_t value) {
    data.insert(data.end(), count, value);
    return *this;
}

std::vector<uint8_t> icon_file(const std::vector<std::vector<uint8_t>>& images, uint16_t type) {
    FileBuilder b;
    b.u16(0).u16(type).u16(uint16_t(images.size()));
    // The images follow the 6-byte header and one 16-byte entry each. Two images of 40 and 60
    // bytes start at 38 and 78.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const auto& image : images) {
        // The entry's first four bytes stay zero whatever the image holds, so its real size is
        // found in the image data alone.
        b.raw({0, 0, 0, 0}).u16(1).u16(32).u32(uint32_t(image.size())).u32(offset);
        offset += uint32_t(image.size());
    }
    // Same order as the entries, or the offsets written above would point at the wrong images.
    for (const auto& image : images)
        b.data.insert(b.data.end(), image.begin(), image.end());
    return b.data;
}

}  // namespace testing
}  // namespace rt::picture
