#pragma once

// std
#include <string>

struct ConnectionReport;

// The commands of vorlend-cli. Each prints its result (stdout) or its failure (stderr) in the
// window's words and returns the exit code.

enum ExitCode : int
{
    kExitOk = 0,
    kExitRadio = 1, // the radio or the port failed, no radio was found, or images differ
    kExitUsage = 2, // bad command line, or a file that cannot be read, accepted or saved
};

// How the commands talk to the user.
struct CliOptions
{
    bool showProgress = false; // a progress bar on stderr (only on a terminal)
    std::string tracePath;     // --trace: the radio exchange appended to this file
    // The plan check before a write: the service whose rules apply (empty: the program's own
    // only), and whether problems stop the write (--strict).
    std::string service;
    bool strict = false;
};

int RunPorts(const CliOptions& options);
// `port` empty: the port the probe finds.
int RunRead(const CliOptions& options, const std::string& port, const std::string& path);
int RunWrite(const CliOptions& options, const std::string& port, const std::string& path,
             bool verify);
int RunVerify(const CliOptions& options, const std::string& port, const std::string& path);
int RunConvert(const std::string& in, const std::string& out);
int RunShow(const std::string& path);
// The automatic backups, newest first: date and time, kind, file.
int RunBackups();
// The plan check of a file, against a service (`service` empty: none): the findings, one per
// line; exit 0 for none, 1 for some.
int RunCheck(const std::string& path, const std::string& service);
// A new plan file from a service's channels, the rest as a fresh window has it.
int RunNew(const std::string& service, const std::string& path);
// The known services, built in and the user's; a user's file that is skipped is told on stderr.
int RunServices();
// The differences of two files; exit 0 for none, 1 for some.
int RunDiff(const std::string& first, const std::string& second);
// The connection check of every port, or of `port`: its findings as text, or as JSON; 0 when
// the radio answered.
int RunDoctor(const std::string& port, bool json);
[[nodiscard]] std::string ConnectionReportJson(const ConnectionReport& report);
// Writes and verifies each radio that answers, until `count` radios (0: no limit) or Ctrl+C.
int RunWriteEach(const CliOptions& options, const std::string& path, int count);
