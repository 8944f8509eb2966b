// Reading drawings back from images in the Qt tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

// The smallest rectangle holding every pixel of `area` (the whole image when
// empty) that passes `test`; an empty rectangle when none does.
inline QRect PixelBounds(const QImage& image, const std::function<bool(QColor)>& test,
                         QRect area = QRect()) {
    if (area.isNull()) area = image.rect();
    area = area.intersected(image.rect());
    int left = area.right() + 1, right = area.left() - 1;
    int top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!test(image.pixelColor(x, y))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Ink: a pixel darker than mid grey (at least half covered by black).
inline bool IsInk(QColor c) {
    return qGray(c.rgb()) < 128;
}

inline QRect InkBounds(const QImage& image, QRect area = QRect()) {
    return PixelBounds(image, IsInk, area);
}

inline int CountPixels(const QImage& image, const std::function<bool(QColor)>& test,
                       QRect area = QRect()) {
    if (area.isNull()) area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixelColor(x, y));
    }
    return n;
}
