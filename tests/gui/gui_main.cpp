// Runs the GUI tests on the test screen.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/runtime.h"
#include "program_start.h"
#include "test_screen.h"

int main(int argc, char** argv) {
    QTemporaryFile screens;
    use_test_screen(screens);
#ifdef TEST_FONT_CONFIGURATION
    // Read once, at the first font looked up.
    qputenv("FONTCONFIG_FILE", TEST_FONT_CONFIGURATION);
#endif
    QApplication app(argc, argv);
    rt::prepare_application(form::program_start());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
