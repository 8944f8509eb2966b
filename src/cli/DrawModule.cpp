// The drawing module of the command-line tool: every subcommand that needs
// Qt's painting, fonts and the glyph atlas.
#include <string_view>

#include "cli/CliCommon.h"
#include "cli/CliModules.h"
#include "cli/DrawingStart.h"

extern "C" __attribute__((visibility("default"))) int ruvenk_cli_draw(const char* command,
                                                                      const Args* args) {
    const std::string_view name = command;
    if (name == "render") return RunRender(*args);
    if (name == "trace") return RunTrace(*args);
    if (name == "glyphs") return RunGlyphs(*args);
    return UsageError("unknown drawing command");
}

extern "C" __attribute__((visibility("default"))) void ruvenk_cli_draw_finish() {
    FinishDrawing();
}

// The entry's type must stay the one the program calls through.
static_assert(std::is_same_v<decltype(ruvenk_cli_draw), DrawEntry>);
static_assert(std::is_same_v<decltype(ruvenk_cli_draw_finish), DrawFinish>);
