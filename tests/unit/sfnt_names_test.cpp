/*
 * Looks up name records in two installed fonts, one a single face and one a collection. The first
 * test wants exact records, matched on platform, encoding, language and raw bytes. The second
 * passes a truncated font, plain text, an empty file, a missing path and face numbers past the
 * end, and wants an empty result each time.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>

#include "core/sfnt_names.h"

namespace {

const char* const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const zen_hei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// Writes the high byte of each UTF-16 unit first, so 文 (U+6587) becomes 0x65 0x87.
std::string utf16be(const QString& text) {
    std::string bytes;
    for (QChar c : text) {
        bytes += static_cast<char>(c.unicode() >> 8);
        bytes += static_cast<char>(c.unicode() & 0xFF);
    }
    return bytes;
}

// All four fields must match in one record; further records in the list do not matter.
bool has(const std::vector<rt::SfntName>& names, rt::SfntName wanted) {
    return std::any_of(names.begin(), names.end(), [&](const rt::SfntName& n) {
        return n.platform == wanted.platform && n.encoding == wanted.encoding &&
               n.language == wanted.language && n.bytes == wanted.bytes;
    });
}

TEST(SfntNames, FamilyNamesOfAFontAndOfAFaceInACollection) {
    std::vector<rt::SfntName> sans = rt::sfnt_names(dejavu, 0, 1);
    EXPECT_TRUE(has(sans, {1, 0, 0, "DejaVu Sans"}));
    EXPECT_TRUE(has(sans, {3, 1, 0x409, utf16be(QStringLiteral("DejaVu Sans"))}));
    EXPECT_TRUE(has(rt::sfnt_names(zen_hei, 1, 1),
                    {3, 1, 0x804, utf16be(QStringLiteral("文泉驿等宽正黑"))}));
    EXPECT_TRUE(has(rt::sfnt_names(zen_hei, 2, 1),
                    {3, 1, 0x804, utf16be(QStringLiteral("文泉驿点阵正黑"))}));
    EXPECT_TRUE(has(rt::sfnt_names(dejavu, 0, 2), {3, 1, 0x409, utf16be(QStringLiteral("Book"))}))
        << "other name ids";
}

TEST(SfntNames, NoNamesFromWhatIsNoFontOrNoSuchFace) {
    QTemporaryDir dir;
    QFile font(QString::fromLatin1(dejavu));
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    QByteArray whole = font.readAll();
    const std::pair<const char*, QByteArray> files[] = {
        {"cut.ttf", whole.left(400)},  // the table directory, not the name table
        {"text.ttf", "not a font at all, only some text"},
        {"empty.ttf", ""},
    };
    for (const auto& [name, bytes] : files) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closed before the read, so that the buffered bytes are in the file when it is opened
        // again by path.
        f.close();
        EXPECT_TRUE(rt::sfnt_names(QFile::encodeName(f.fileName()).constData(), 0, 1).empty())
            << name;
    }
    EXPECT_TRUE(rt::sfnt_names(dejavu, 1, 1).empty()) << "a single font has face 0 alone";
    // Faces count from 0; the test above finds names in faces 1 and 2.
    EXPECT_TRUE(rt::sfnt_names(zen_hei, 3, 1).empty());
    EXPECT_TRUE(rt::sfnt_names("/nonexistent/font.ttf", 0, 1).empty());
}

}  // namespace
