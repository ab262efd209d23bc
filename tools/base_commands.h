#pragma once

#include "tools/base_command.h"

// The subcommands of besedka-base, each defined beside its code.
namespace besedka::tools {

extern const Command kDumpCommand;
extern const Command kImportCommand;
extern const Command kExportCommand;
extern const Command kStatsCommand;
extern const Command kCheckCommand;
extern const Command kWhyCommand;
extern const Command kForgetCommand;
extern const Command kTeachCommand;
extern const Command kTrainCommand;

}  // namespace besedka::tools
