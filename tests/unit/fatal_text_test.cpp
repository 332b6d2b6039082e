#include <gtest/gtest.h>

#include "core/fatal.h"

namespace {

TEST(FatalErrorText, BuildsTheBoxText) {
    // Before the program names its start window, no location is taken for it, not even 0.
    EXPECT_EQ(
        rt::fatal_error_text("载入窗口模板数据段出错!", 0, 0, 0),
        QStringLiteral("运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n\r\n0, 0\r\n"));
    constexpr int32_t start_window = 1375797249;
    rt::set_start_window_location(start_window);
    EXPECT_EQ(rt::fatal_error_text("载入启动窗口失败", 0, start_window, 0),
              QStringLiteral("运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n\r\n1375797249, "
                             "0\r\n\"\"\r\n\"\"\r\n"));
    EXPECT_EQ(rt::fatal_error_text("", 7, -1, 2),
              QStringLiteral("运行时出错!\r\n\r\n错误代码：7\r\n\r\n-1, 2\r\n"));
}

}  // namespace
