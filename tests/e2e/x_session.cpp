/*
 * Runs an X server and the program as child processes and drives them with command-line tools. The
 * server has to exist first, since the program needs its display; the RunningProgram constructor
 * then waits for the window, notes its position and waits until it is drawn. Clicks and pixel
 * reads add that noted position to client coordinates, so they hold only while the window stays in
 * place. The tools don't tell when the program has reacted, so tests poll through wait_until.
 */
#include "x_session.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

// The condition is tested before the deadline, so it runs at least once even with a timeout of 0.
// The time is looked at only between two tests, so a slow condition can overrun it.
bool wait_until(const std::function<bool()>& holds, int timeout_ms) {
    const QDeadlineTimer deadline(timeout_ms);
    while (!holds()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The server picks a free display itself and reports it once it accepts clients, so
// tests running side by side never share one.
XServer::XServer() {
    server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24", "-dpi",
                                           "96", "-nolisten", "tcp"});
    // Waits for a whole line, as the number could arrive in pieces; a timeout or the end of the
    // server stops the loop.
    while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
    }
    const QByteArray number = server_.readLine().trimmed();
    if (number.isEmpty()) {
        // ASSERT macros can't be used in a constructor, so the failure is recorded and display_
        // stays empty.
        ADD_FAILURE() << "no X server could be started";
        return;
    }
    display_ = ":" + QString::fromLatin1(number);
}

XServer::~XServer() {
    server_.terminate();
    server_.waitForFinished(5000);
}

RunningProgram::RunningProgram(const XServer& x, const QStringList& arguments)
    : display_(x.display()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("XDG_RUNTIME_DIR", files_.path());
    // A value such as "offscreen" would keep the window off the X server.
    env.remove("QT_QPA_PLATFORM");
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(files_.path());
    program_.start(QStringLiteral(PROGRAM), arguments);
    // The order matters: window_position() asks about window_, and client_pixel() below adds
    // position_.
    window_ = wait_for_window(QStringLiteral("墨柚表单图片生成器"));
    position_ = window_position();
    // Drawn: the window's background shows right of the panel.
    if (!wait_until([&] {
            return client_pixel(screenshot(), {645, 300}) == QColor(0xEC, 0xEC, 0xEC);
        }))
        ADD_FAILURE() << "the window is never drawn";
}

int RunningProgram::dark_pixels(const QImage& shot, QRect area, int grey) const {
    int dark = 0;
    // QRect's bottom() and right() are the last pixels inside, hence <=: 40 pixels from 310 on end
    // at 349.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(client_pixel(shot, {x, y}).rgb()) < grey;
    return dark;
}

RunningProgram::~RunningProgram() {
    if (running()) {
        program_.kill();
        program_.waitForFinished(5000);
    }
}

QString RunningProgram::run(const QString& tool, const QStringList& args, int timeout_ms) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(timeout_ms);
    // Without its line break, a window id can be compared directly; a tool that prints nothing
    // gives an empty string, which wait_for_window takes as not found.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString RunningProgram::wait_for_window(const QString& name, int timeout_ms) const {
    QString found;
    const bool ready = wait_until(
        [&] {
            // Several windows may match, one id per line; the first is taken.
            found =
                run("xdotool", {"search", "--onlyvisible", "--name", name}).section(u'\n', 0, 0);
            return !found.isEmpty() && run("xdotool", {"getwindowfocus"}) == found;
        },
        timeout_ms);
    if (!ready) {
        ADD_FAILURE() << "no window named " << name.toStdString() << " with the keyboard";
        return {};
    }
    return found;
}

QString RunningProgram::title() const { return run("xdotool", {"getwindowname", window_}); }

QPoint RunningProgram::window_position() const {
    // "Position: X,Y (screen: 0)"
    QString out = run("xdotool", {"getwindowgeometry", window_});
    // "Position: 41,60 (screen: 0)" is cut to "41,60 (screen: 0)" and then to "41,60".
    QString at = out.section("Position: ", 1).section(' ', 0, 0);
    return QPoint(at.section(',', 0, 0).toInt(), at.section(',', 1, 1).toInt());
}

QImage RunningProgram::screenshot() const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    p.setProcessEnvironment(env);
    // Not through run(), which would decode the PNG bytes as UTF-8 and trim them.
    p.start("import", {"-window", "root", "png:-"});
    p.waitForFinished(20000);
    return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage RunningProgram::screenshot_when(const std::function<bool(const QImage&)>& shows,
                                       int timeout_ms) const {
    QImage shot;
    wait_until(
        [&] {
            shot = screenshot();
            return shows(shot);
        },
        timeout_ms);
    return shot;
}

void RunningProgram::click(QPoint client_at, int button) const {
    // With the window at (41, 60), the insert button at (792, 144) is clicked at (833, 204) on the
    // screen.
    QPoint at = position_ + client_at;
    run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                    QString::number(button)});
}

void RunningProgram::key(const QString& keys) const {
    run("xdotool", {"key", "--delay", "50", keys});
}

void RunningProgram::type(const QString& text) const {
    run("xdotool", {"type", "--delay", "20", text});
}

void RunningProgram::close_window() const { run(QStringLiteral(X_CLOSE), {window_}); }

int RunningProgram::wait_for_exit(int timeout_ms) {
    // Exit codes lie between 0 and 255, so neither -1000 for a timeout nor -1001 for a crash can
    // be mistaken for one.
    if (!program_.waitForFinished(timeout_ms))
        return -1000;
    return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1001;
}
