// Where the file dialogs start and the name they offer.
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include "form_window.h"

using namespace form;

namespace {

class FileDialogs : public FormWindow {
protected:
    void TearDown() override {
        FormWindow::TearDown();
        restore("HOME", home_);
        restore("XDG_CONFIG_HOME", config_);
    }

    // A home folder of the test's own, without any folder settings of the desktop.
    QString use_home(bool with_pictures) {
        // The old values have to be saved before the lines below replace them for the whole
        // process.
        home_ = qgetenv("HOME");
        config_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(files_.path()));
        // Without this variable, settings are looked for in .config below HOME, which is now the
        // test's empty folder.
        qunsetenv("XDG_CONFIG_HOME");
        if (with_pictures)
            QDir(files_.path()).mkdir("Pictures");
        return files_.path();
    }

    // Runs a dialog to its end: the folder it showed first and the files it offered; then
    // Return, as the dialog came up, or cancel.
    void show_dialog(rt::UnitId button, bool confirm, std::vector<Answer> after, QString* folder,
                     QStringList* offered) {
        // The lambda copies the pointers, not the strings, so folder and offered have to outlive
        // the dialog.
        std::vector<Answer> answers{[=](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            *folder = dialog->directory().absolutePath();
            *offered = dialog->selectedFiles();
            if (confirm)
                static_cast<QDialog*>(dialog)->accept();
            else
                dialog->reject();
        }};
        // These answer the boxes that follow the file dialog, such as the question before a file
        // is replaced.
        answers.insert(answers.end(), after.begin(), after.end());
        // Has to come before the click, which may not return until the dialog is closed.
        when_modal(answers);
        click_unit(button);
        // Gives the dialogs up to 200 * 5 ms, about a second, to go away.
        for (int i = 0; i < 200 && QApplication::activeModalWidget(); ++i)
            QTest::qWait(5);
    }

    // A null array means that the variable was not set at all, while an empty one means it was set
    // to nothing; hence isNull().
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir files_;
    QByteArray home_, config_;
};

TEST_F(FileDialogs, TheFirstDialogOpensInThePicturesFolder) {
    QString home = use_home(true);
    QString folder;
    QStringList offered;
    show_dialog(unit::按钮2, false, {}, &folder, &offered);
    EXPECT_EQ(folder.toStdString(), (home + "/Pictures").toStdString());
}

TEST_F(FileDialogs, TheFirstDialogOpensInTheHomeFolderWithoutAPicturesFolder) {
    QString home = use_home(false);
    QString folder;
    QStringList offered;
    show_dialog(unit::按钮1, false, {}, &folder, &offered);
    EXPECT_EQ(folder.toStdString(), home.toStdString());
    EXPECT_NE(folder.toStdString(), QDir::currentPath().toStdString())
        << "not the program's folder";
}

TEST_F(FileDialogs, TheNextDialogOffersALongPathWhole) {
    // Two levels of 120, because common file systems limit a single name to 255 bytes.
    QString folder = files_.path() + "/" + QString(120, u'd') + "/" + QString(120, u'e');
    ASSERT_TRUE(QDir().mkpath(folder));
    // Fills the path up to 300 bytes, less the slash and ".bmp". With a temporary folder of 20
    // bytes, the folder here has 262, which leaves 300 - 262 - 1 - 4 = 33 letters.
    QString target = folder + "/" + QString(300 - folder.toUtf8().size() - 1 - 4, u'f') + ".bmp";
    ASSERT_EQ(target.toUtf8().size(), 300);
    QString message;
    when_modal({choose_file(target), read_message(&message)});
    click_unit(unit::按钮2);
    for (int i = 0; i < 200 && QApplication::activeModalWidget(); ++i)
        QTest::qWait(5);
    // The second round needs this file on disk: without it there would be no question about
    // replacing it.
    ASSERT_EQ(message, QStringLiteral("图片生成成功"));

    QString shown, question;
    QStringList offered;
    // Confirms the offered name untouched, so the path has to survive the dialog at its full
    // length.
    show_dialog(unit::按钮2, true, {press_yes(&question), read_message(&message)}, &shown,
                &offered);
    EXPECT_EQ(offered.join(u'|').toStdString(), target.toStdString());
    EXPECT_TRUE(question.contains(QFileInfo(target).fileName()))
        << "asked before replacing the file";
    EXPECT_EQ(message, QStringLiteral("图片生成成功"));
    // Exactly one file, with the full name: a shortened path would have left a second one or none
    // here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
}

}  // namespace
