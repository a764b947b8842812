#pragma once

#include "Commands.h"

#include "model/RadioImage.h"

// The plan check as a step of a write.

// Checks the image before it is written (CliOptions::service, ::strict) and tells the findings
// on stderr as warnings. kExitOk to go on with the write; otherwise the exit code, the reason
// told: an unknown service (kExitUsage), or problems found under --strict (kExitRadio).
[[nodiscard]] int CheckBeforeWrite(const CliOptions& options, const RadioImage& image);
