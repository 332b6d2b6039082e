// fit-bmp IN OUT: the whole job of an import followed at once by a save, in one
// process without a window. Reads IN as the import does, paints the panel's client
// area as its repaint does and writes the BMP file a save would write.
// Exit codes: 0 written, 1 IN shows no picture (nothing written), 2 usage,
// 3 OUT could not be written.
#include <QString>
#include <cstdio>
#include <string>

#include "core/files.h"
#include "core/gbk.h"
#include "picture/picture_memory.h"
#include "units/colors.h"
#include "units/panel_picture_file.h"
#include "units/panel_screen.h"

namespace {

constexpr QSize client_area(629, 594);

std::string file_name(const char* argument) { return rt::to_gbk(QString::fromLocal8Bit(argument)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fit-bmp IN OUT\n");
        return 2;
    }
    const std::string in = file_name(argv[1]);
    const std::string out = file_name(argv[2]);

    rt::FileNumber file =
        rt::open_file(in.c_str(), rt::OpenMode::read, rt::picture::max_picture_file_bytes);
    rt::OwnedByteSet picture = rt::read_bytes(file, rt::file_length(file));
    rt::close_file(file);

    rt::PanelScreen screen(client_area, rt::to_qcolor(rt::button_face_colour));
    // The panel keeps the bytes the import hands it.
    screen.set_picture(std::move(picture));
    if (!screen.decode())
        return 1;
    screen.paint_background(screen.image().rect());

    rt::OwnedByteSet shot = rt::picture_file(screen.image(), 0, 0);
    return rt::write_to_file(out.c_str(), {shot.get()}) ? 0 : 3;
}
