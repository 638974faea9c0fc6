#pragma once
// One run of pagewren-cli over the documents of its command line.

#include "cli/CliOptions.h"

namespace cli {

// Converts every document the options name; returns the exit status (kExitConverted or kExitFailed).
int RunConversion(const CliOptions& options);

}  // namespace cli
