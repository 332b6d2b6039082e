/*
 * Defines the block of fixed texts and byte sets, initialised at compile time, and hands it out as
 * raw bytes.
 */
#include "constant_area.h"

namespace form {

// The texts are GBK bytes.
constinit const ConstantArea constants{
    "\xC7\xE5\xBF\xD5\xCA\xA7\xB0\xDC",  // 清空失败
    "\xC4\xAB\xE8\xD6\xB1\xED\xB5\xA5\xCD\xBC\xC6\xAC\xC9\xFA\xB3\xC9\xC6\xF7\x20\x20",  // "墨柚表单图片生成器
                                                                                         // "
    "\xCD\xBC\xC6\xAC\xC9\xFA\xB3\xC9\xB3\xC9\xB9\xA6",  // 图片生成成功
    "\xCA\xA7\xB0\xDC",                                  // 失败
    {1, 1},
    {0x00},
};

// A view of the block itself, not a copy, so addresses can be compared with it.
std::span<const std::byte> constant_area() { return std::as_bytes(std::span(&constants, 1)); }

}  // namespace form
