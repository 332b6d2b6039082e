#pragma once
// Qt's offscreen platform with a screen like the test X server's: 1024 × 768 at 96
// pixels per inch, no window frames. Call before the QApplication is made; the file
// must outlive it.
#include <QTemporaryFile>
#include <QtGlobal>

inline void use_test_screen(QTemporaryFile& screens) {
    screens.open();
    screens.write(
        R"({"windowFrameMargins":false,"screens":[{"name":"s0","x":0,"y":0,"width":1024,"height":768,)"
        R"("logicalDpi":96,"dpr":1.0}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
}
