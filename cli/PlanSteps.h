#pragma once

#include "Commands.h"

#include "model/PlanCheck.h"
#include "model/RadioImage.h"

// std
#include <vector>

// The plan check as a step of a write.

// The plan check before a write.
struct WriteCheck
{
    int exitCode = kExitOk; // otherwise: do not write, and exit with this
    std::vector<PlanFinding> findings;
};

// Checks the image before it is written (CliOptions::service, ::strict). An unknown service
// (kExitUsage) and, under --strict, problems (kExitRadio, the findings told) refuse the write,
// the reason told on stderr; nothing else is said yet.
[[nodiscard]] WriteCheck CheckBeforeWrite(const CliOptions& options, const RadioImage& image);

// Tells the findings on stderr as warnings, once the write is about to happen; nothing when
// there are none.
void WarnOfFindings(const std::vector<PlanFinding>& findings);
