// How an operation ended in numbers, and what the user and the trace are told about it.
#include "link/OperationOutcome.h"

#include "link/RadioProtocol.h"
#include "link/RadioTexts.h"

// Only the five results a progress dialog can end with have a number.
int ResultCode(OperationResult result)
{
    switch (result) {
    case OperationResult::Done:
        return RESULT_DONE;
    case OperationResult::TimedOut:
        return TIMER_WATCHDOG;
    case OperationResult::PortFailed:
        return RESULT_PORT_FAILED;
    case OperationResult::WindowClosed:
        return RESULT_WINDOW_CLOSED;
    case OperationResult::ReadIncomplete:
        return RESULT_READ_INCOMPLETE;
    case OperationResult::NoPort:
    case OperationResult::PortOpenFailed:
    case OperationResult::PortBusy:
        // NoPort, PortOpenFailed and PortBusy end before any dialog, so they fall out of the
        // switch and get 0.
        break;
    }
    return 0;
}

std::optional<OperationResult> OperationResultFromCode(int code)
{
    // Each dialog result is tried through ResultCode, so this reverse mapping needs no table of
    // its own. Any code none of them yields gives nullopt.
    for (OperationResult result :
         {OperationResult::Done, OperationResult::TimedOut, OperationResult::PortFailed,
          OperationResult::WindowClosed, OperationResult::ReadIncomplete}) {
        if (ResultCode(result) == code)
            return result;
    }
    return std::nullopt;
}

const char* PortOpenErrorName(PortOpenError error)
{
    switch (error) {
    case PortOpenError::None:
        return "none";
    case PortOpenError::NotFound:
        return "not found";
    case PortOpenError::Busy:
        return "busy";
    case PortOpenError::PermissionDenied:
        return "no permission";
    case PortOpenError::Other:
        break;
    }
    // Other, and any value outside the enum, come out as "other".
    return "other";
}

const char* PortOpenReasonText(PortOpenError error)
{
    switch (error) {
    // Tr gives a view of a whole literal, so its data ends in '\0'.
    case PortOpenError::Busy:
        return Tr(Texts::kPortBusy).data();
    case PortOpenError::PermissionDenied:
        return Tr(Texts::kPortNoPermission).data();
    case PortOpenError::NotFound:
        return Tr(Texts::kPortNotFound).data();
    // None and Other have no reason text, so PortOpenFailureText adds no second line for them.
    default:
        return nullptr;
    }
}

std::string PortOpenFailureText(PortOpenError error)
{
    std::string text(Tr(Texts::kPortOpenFailed));
    if (const char* reason = PortOpenReasonText(error))
        text.append("\n").append(reason);
    return text;
}

std::string ChannelListText(std::uint16_t channels)
{
    std::string text;
    // Channel n is bit n - 1: mask 0x0044 gives "3, 7". A zero mask gives an empty string, and
    // bits above kChannelCount are ignored.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (channels & (1u << (channel - 1)))
            text.append(text.empty() ? "" : ", ").append(std::to_string(channel));
    }
    return text;
}

std::string OutcomeTraceText(const OperationOutcome& outcome)
{
    std::string text;
    // The three results where nothing reached the radio return at once, without the code and
    // block-counter suffix the others get.
    switch (outcome.result) {
    case OperationResult::Done:
        text = "done";
        break;
    case OperationResult::TimedOut:
        text = "timed out";
        break;
    case OperationResult::PortFailed:
        text = "port write failed";
        break;
    case OperationResult::WindowClosed:
        text = "closed under the operation";
        break;
    case OperationResult::ReadIncomplete:
        text = "read incomplete, channels " + ChannelListText(outcome.skippedChannels);
        break;
    case OperationResult::NoPort:
        return "no port chosen";
    case OperationResult::PortOpenFailed:
        return std::string("port would not open (") + PortOpenErrorName(outcome.openError) + ")";
    case OperationResult::PortBusy:
        return "a probe pass kept the port";
    }
    return text + " (" + std::to_string(ResultCode(outcome.result)) + "), block counter " +
           std::to_string(outcome.blockCounter);
}

std::optional<SessionMessage> OutcomeMessage(const OperationOutcome& outcome)
{
    using Icon = SessionMessage::Icon;
    // An empty caption is passed on as is, so the window supplies its own title.
    const auto said = [](Icon icon, std::string_view text, std::string_view caption = {}) {
        return SessionMessage{icon, std::string(text), std::string(caption)};
    };
    switch (outcome.result) {
    case OperationResult::Done:
        return said(Icon::Information, Tr(outcome.isRead ? Texts::kReadDone : Texts::kWriteDone));
    case OperationResult::TimedOut:
        // Not even the identification came: the cable or the port, not a slow radio.
        return said(Icon::Error,
                    Tr(outcome.blockCounter == 0 ? Texts::kCheckCable : Texts::kTimedOut));
    case OperationResult::PortFailed:
        return said(Icon::Error, Tr(Texts::kPortWriteFailed));
    case OperationResult::ReadIncomplete:
        return said(Icon::Warning, Texts::Filled(Tr(Texts::kReadIncomplete),
                                                 {ChannelListText(outcome.skippedChannels)}));
    case OperationResult::NoPort:
        return said(Icon::Information, Tr(Texts::kCheckCable));
    case OperationResult::PortOpenFailed:
        return said(Icon::Warning, PortOpenFailureText(outcome.openError),
                    Tr(Texts::kWarningCaption));
    case OperationResult::PortBusy:
        // The busy message shares its first line with the open failure, and the probing note goes
        // on a second line.
        return said(Icon::Warning,
                    std::string(Tr(Texts::kPortOpenFailed)) + "\n" +
                        std::string(Tr(Texts::kPortProbing)),
                    Tr(Texts::kWarningCaption));
    // Nothing is said when the program closed under the operation.
    case OperationResult::WindowClosed:
        break;
    }
    return std::nullopt;
}
