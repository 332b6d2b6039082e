#pragma once
// A saved 24-bit bottom-up BMP file, read field by field for tests to check.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdint>

struct BmpFile {
    QByteArray bytes;

    // The file's bytes; none when it cannot be read.
    static BmpFile read(const QString& path) {
        QFile f(path);
        return BmpFile{f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()};
    }

    uint32_t u32(int at) const { return qFromLittleEndian<uint32_t>(bytes.constData() + at); }
    uint16_t u16(int at) const { return qFromLittleEndian<uint16_t>(bytes.constData() + at); }
    int width() const { return static_cast<int32_t>(u32(18)); }
    int height() const { return static_cast<int32_t>(u32(22)); }
    // A pixel counted from the top-left, as the picture shows it.
    QColor pixel(int x, int y) const {
        int row = ((24 * width() + 31) / 32) * 4;
        const char* p = bytes.constData() + 54 + (height() - 1 - y) * row + 3 * x;
        return QColor(uint8_t(p[2]), uint8_t(p[1]), uint8_t(p[0]));
    }
};
