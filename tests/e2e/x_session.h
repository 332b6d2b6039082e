#pragma once
// The built program on a real X server (Xvfb), driven as a user drives it:
// xdotool for the mouse and keys, ImageMagick's import for screenshots.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Points of the window's client area. The panel's client area starts 7 + 3 pixels
// right of and 3 + 3 below the window's.
namespace window_at {
inline const QPoint panel_client(10, 6);
inline const QPoint import_button = panel_client + QPoint(192 + 98, 248 + 31);
inline const QPoint insert_button(752 + 40, 128 + 16);
inline const QPoint save_button(851 + 40, 128 + 16);
}  // namespace window_at

// Checks a condition every 50 ms until it holds or the time is up; whether it held.
bool wait_until(const std::function<bool()>& holds, int timeout_ms = 10000);

class XServer {
public:
    XServer();  // 1024 × 768, 24 bits, 96 pixels per inch
    ~XServer();
    QString display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

class RunningProgram {
public:
    explicit RunningProgram(const XServer& x, const QStringList& arguments = {});
    ~RunningProgram();

    // The program's window, once it is shown.
    QString window() const { return window_; }
    QString title() const;
    // Where the window's client area starts on the screen, as the X server reports it.
    QPoint window_position() const;

    QImage screenshot() const;
    // Screenshots until one shows what is asked for or the time is up; the last one.
    QImage screenshot_when(const std::function<bool(const QImage&)>& shows,
                           int timeout_ms = 10000) const;
    // The colour of a pixel of the window's client area, from a screenshot.
    QColor client_pixel(const QImage& shot, QPoint at) const {
        return shot.pixelColor(position_ + at);
    }
    // How many pixels of an area of the client area are darker than a grey level.
    int dark_pixels(const QImage& shot, QRect area, int grey) const;

    void click(QPoint client_at, int button = 1) const;
    void key(const QString& keys) const;
    void type(const QString& text) const;
    // Waits until a top-level window with this name is shown and has the keyboard; its id.
    QString wait_for_window(const QString& name, int timeout_ms = 10000) const;
    void close_window() const;
    // The exit code once the program has ended, or -1000 when it does not end in time.
    int wait_for_exit(int timeout_ms = 10000);
    bool running() const { return program_.state() != QProcess::NotRunning; }
    // Folder for the test's own files.
    QString folder() const { return files_.path(); }

private:
    QString run(const QString& tool, const QStringList& args, int timeout_ms = 10000) const;

    QString display_;
    QTemporaryDir files_;
    QProcess program_;
    QString window_;
    QPoint position_;
};
