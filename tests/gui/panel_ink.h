#pragma once
// Finding what was drawn on the panel's retained image.
#include <QImage>
#include <QRect>

// The bounding box of the pixels darker than the background within an area.
inline QRect ink_box(const QImage& image, QRect area = QRect()) {
    if (area.isNull())
        area = image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}
