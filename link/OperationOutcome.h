#pragma once

#include "link/ICommPort.h"

// std
#include <cstdint>
#include <optional>
#include <string>

// How a read or a write ended. The values that a progress dialog ends with are the program's
// own numbers; OperationResultFromCode and ResultCode convert, and nothing else should.
enum class OperationResult
{
    Done,           // 100
    TimedOut,       // 3025: the watchdog saw no progress
    PortFailed,     // 3027: a write to the port failed
    WindowClosed,   // 3028: the program closed under the operation
    ReadIncomplete, // 3029: the radio skipped channels
    NoPort,         // no port selected: nothing was tried
    PortOpenFailed, // the selected port would not open
    PortBusy,       // a probe pass would not give the port up: nothing was sent
};

[[nodiscard]] int ResultCode(OperationResult result);
// The result a progress ended with; one of the five dialog results, else nullopt.
[[nodiscard]] std::optional<OperationResult> OperationResultFromCode(int code);

// One operation's result with what the user is told about it.
struct OperationOutcome
{
    bool isRead = true;
    OperationResult result = OperationResult::NoPort;
    std::uint8_t blockCounter = 0;     // how far the radio got
    std::uint16_t skippedChannels = 0; // bit n - 1 for channel n
    PortOpenError openError = PortOpenError::None;
    std::string portName; // the port the operation used or tried
};

// A message box: the icon, the text and the caption, in UTF-8.
struct SessionMessage
{
    enum class Icon
    {
        Information,
        Warning,
        Error
    };
    Icon icon = Icon::Information;
    std::string text;
    std::string caption; // empty: the program's title, the window's to give
};

// What the user is told after an operation; nullopt when nothing is said (the window closed).
[[nodiscard]] std::optional<SessionMessage> OutcomeMessage(const OperationOutcome& outcome);
// How a port refused to open, in the trace's words (English).
[[nodiscard]] const char* PortOpenErrorName(PortOpenError error);
// The second line of the open-failure message; null when there is none to give.
[[nodiscard]] const char* PortOpenReasonText(PortOpenError error);
// "Ошибка при открытии COM-порта" with the reason on a second line when there is one.
[[nodiscard]] std::string PortOpenFailureText(PortOpenError error);
// The channels of a skipped-channels mask as "3, 7, 12".
[[nodiscard]] std::string ChannelListText(std::uint16_t channels);
// An operation's outcome as the trace's last line says it: "done (100), block counter 101".
[[nodiscard]] std::string OutcomeTraceText(const OperationOutcome& outcome);
