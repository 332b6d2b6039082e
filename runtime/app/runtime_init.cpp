#include <QCoreApplication>
#include <QDir>

#include "app/layout_schema.h"
#include "app/runtime.h"
#include "core/fatal.h"
#include "core/heap.h"

namespace rt {

void runtime_init(const ProgramImage& program) {
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    register_constant_area(program.constant_area);
    WindowTable& table = window_table();
    table.handlers.assign(program.handlers.begin(), program.handlers.end());
    auto parsed = parse_layout(program.layout_text, RuntimeLayoutSchema(program.handlers));
    if (const auto* error = std::get_if<LayoutError>(&parsed)) {
        // The box says only that the data is damaged; where is for whoever built it.
        qWarning("layout line %d: %s", error->line, error->reason.c_str());
        fatal_error("载入窗口模板数据段出错!");
    }
    table.layout = std::get<WindowLayout>(std::move(parsed));
}

}  // namespace rt
