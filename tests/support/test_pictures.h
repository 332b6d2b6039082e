#pragma once
// Shared by the picture tests: fixture files, reference images, hand-built bytes.
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "picture/decoded_picture.h"

namespace rt::picture {

void PrintTo(DecodeError error, std::ostream* out);

namespace testing {

// The bytes of a file made by tests/fixtures/make_picture_fixtures.sh; empty, with a
// test failure, when it is missing.
std::vector<uint8_t> fixture(const std::string& name);

// The names of every fixture file, the P6 reference patterns left out.
std::vector<std::string> picture_fixture_names();

// A fixture's name as a test name: letters and digits kept, the rest '_'.
std::string test_name(const std::string& fixture);

// A P6 reference pattern among the fixtures, as opaque ARGB32.
QImage reference(const std::string& name);

// The decoded picture, or nullopt with a test failure naming the error.
std::optional<DecodedPicture> decode_ok(const std::vector<uint8_t>& bytes, QSize fit = {});

// The error a decode ends with; nullopt when it succeeds.
std::optional<DecodeError> decode_error(const std::vector<uint8_t>& bytes, QSize fit = {});

// Decoding straight to the place (decode_placed, the panel's way) gives what decoding the
// whole picture, placing it and rendering it there gives, errors included.
void expect_placed_as_whole(const std::vector<uint8_t>& bytes, const QRect& client,
                            QColor background);

// The largest difference of any channel, alpha included, between same-sized images.
int max_channel_difference(const QImage& a, const QImage& b);

// Overwrites a little-endian field of a file.
void patch16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value);
void patch32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value);

// Builds little-endian files by hand.
class FileBuilder {
public:
    FileBuilder& u8(uint8_t value);
    FileBuilder& u16(uint16_t value);
    FileBuilder& u32(uint32_t value);
    FileBuilder& raw(std::initializer_list<uint8_t> values);
    FileBuilder& fill(std::size_t count, uint8_t value);
    std::vector<uint8_t> data;
};

// An ICO (type 1) or CUR (type 2) file of the images, in the order given.
std::vector<uint8_t> icon_file(const std::vector<std::vector<uint8_t>>& images, uint16_t type = 1);

}  // namespace testing
}  // namespace rt::picture
