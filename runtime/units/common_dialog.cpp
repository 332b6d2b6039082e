#include "common_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <climits>

#include "core/gbk.h"
#include "unit_type.h"
#include "window_table.h"

namespace rt {
namespace {

// The longest path the system takes, without its terminator.
constexpr std::size_t max_initial_name = PATH_MAX - 1;

// "description|pattern|..." as name filters; an empty pattern shows all files.
QStringList name_filters(const std::string& filter) {
    QString text = from_gbk(filter);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.isEmpty())
        return {};
    if (!text.endsWith(QStringLiteral("||")))
        text += QStringLiteral("||");
    QStringList parts = text.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns =
            parts[i + 1].isEmpty() ? QStringLiteral("*") : parts[i + 1].replace(u';', u' ');
        filters << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

QString initial_name(const std::string& gbk) {
    return from_gbk(whole_characters(gbk, max_initial_name));
}

// Where a first dialog opens: the user's pictures folder, else the home folder.
QString start_folder() {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

}  // namespace

CommonDialog::CommonDialog(const LayoutUnit& layout) : Unit(layout), holder_(new QWidget) {}

bool CommonDialog::show() {
    // One dialog for the unit's life: a fresh one each time costs time and memory.
    if (!dialog_) {
        dialog_ = new QFileDialog(holder_);
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
        dialog_->setOption(QFileDialog::HideNameFilterDetails);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setDirectory(start_folder());
    }
    if (kind == save_file_dialog) {
        dialog_->setAcceptMode(QFileDialog::AcceptSave);
        dialog_->setFileMode(QFileDialog::AnyFile);
    } else {
        dialog_->setAcceptMode(QFileDialog::AcceptOpen);
        dialog_->setFileMode(QFileDialog::ExistingFile);
    }
    QStringList filters = name_filters(filter);
    dialog_->setNameFilters(filters.isEmpty() ? QStringList{QString()} : filters);
    dialog_->selectFile(initial_name(file_name));
    int result = dialog_->exec();
    // A name confirmed with Enter while its completion list was shown leaves the
    // list open, and the list would swallow the next click on the window.
    for (QCompleter* completer : dialog_->findChildren<QCompleter*>())
        completer->popup()->hide();
    if (result != QDialog::Accepted || dialog_->selectedFiles().isEmpty())
        return false;
    file_name = to_gbk(dialog_->selectedFiles().first());
    return true;
}

bool dialog_show(const UnitRef& dialog) { return unit_for_method<CommonDialog>(dialog).show(); }

namespace {

const PropertyRow common_dialog_rows[] = {
    {prop::dialog_kind, "kind", ValueKind::integer,
     [](Unit& u) -> Value { return as<CommonDialog>(u).kind; },
     [](Unit& u, SubIndex, Value v) { as<CommonDialog>(u).kind = std::get<int32_t>(v); }, logical},
    {prop::dialog_file_name, "file name", ValueKind::text,
     [](Unit& u) -> Value { return as<CommonDialog>(u).file_name; },
     [](Unit& u, SubIndex, Value v) { as<CommonDialog>(u).file_name = std::get<std::string>(v); }},
    {prop::dialog_filter, "filter", ValueKind::text,
     [](Unit& u) -> Value { return as<CommonDialog>(u).filter; },
     [](Unit& u, SubIndex, Value v) { as<CommonDialog>(u).filter = std::get<std::string>(v); }},
};

}  // namespace

extern const UnitType common_dialog_type{
    type_id::common_dialog, "通用对话框", "CommonDlg",
    common_dialog_rows,     {},           create_unit<CommonDialog>};

}  // namespace rt
