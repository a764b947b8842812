// vorlend-cli doctor: the connection check, as text for people or JSON for scripts and support.
#include "Commands.h"
#include "JsonWriter.h"

#include "link/ConnectionCheck.h"
#include "link/OperationOutcome.h"

// std
#include <cstdio>
#include <memory>

namespace {

void WriteDevice(CJsonWriter& json, const PortDeviceFacts& device)
{
    // A port without USB facts is written as JSON null rather than an object of empty fields, so a
    // reader tests "usb" for null before looking inside.
    if (!device.usb) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Field("vendorId", HexId(device.vendorId));
    json.Field("productId", HexId(device.productId));
    json.Field("release", HexId(device.release));
    json.Field("manufacturer", device.manufacturer);
    json.Field("product", device.product);
    json.Field("serialNumber", device.serialNumber);
    json.Field("chip", ChipName(device));
    json.Field("driver", device.driver);
    json.Key("latencyMs");
    // An unknown latency is null, not 0, so a real zero reading stays distinguishable from no
    // reading.
    if (device.latencyMs)
        json.Number(*device.latencyMs);
    else
        json.Null();
    json.EndObject();
}

void WritePort(CJsonWriter& json, const PortCheckResult& port)
{
    const PortFacts& facts = port.facts;
    json.BeginObject();
    json.Field("name", facts.name);
    json.Field("description", facts.description);
    json.Field("radioAnswered", port.RadioAnswered());
    json.Key("usb");
    WriteDevice(json, facts.device);
    // The "windows" member is left out entirely, not written as null, when the Windows device
    // facts are not known.
    if (facts.windowsDevice.known) {
        json.Key("windows").BeginObject();
        json.Field("problemCode", std::int64_t{facts.windowsDevice.problemCode});
        json.Field("provider", facts.windowsDevice.provider);
        json.Field("driverVersion", facts.windowsDevice.driverVersion);
        json.Field("driverDate", facts.windowsDevice.driverDate);
        json.EndObject();
    }
    const LineFacts& line = facts.line;
    std::string hex;
    // The received bytes become two-digit upper-case hex separated by single spaces: bytes 0x05
    // and 0xAB give "05 AB", and no bytes give an empty string. The four-char buffer holds the two
    // digits and the terminating zero.
    for (const std::uint8_t byte : line.bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", byte);
        hex.append(hex.empty() ? "" : " ").append(two);
    }
    json.Key("line").BeginObject();
    json.Field("answer", LineAnswerName(line.answer));
    json.Field("openError", PortOpenErrorName(line.openError));
    json.Field("received", hex);
    json.Field("firstByteMs", std::int64_t{line.firstByteMs});
    json.Field("lastByteMs", std::int64_t{line.lastByteMs});
    json.EndObject();
    json.Key("findings").BeginArray();
    for (const ConnectionFinding& finding : port.findings) {
        json.BeginObject();
        // Each finding carries its code as a name, its problem flag and both its text and advice
        // strings, so a script can filter on code without parsing the text.
        json.Field("code", FindingCodeName(finding.code));
        json.Field("problem", finding.problem);
        json.Field("text", finding.text);
        json.Field("advice", finding.advice);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

} // namespace

std::string ConnectionReportJson(const ConnectionReport& report)
{
    CJsonWriter json;
    json.BeginObject();
    json.Field("radioAnswered", report.RadioAnswered());
    json.Key("radioPort");
    // When the radio answered, the port named here is the first one in report.ports.
    if (report.RadioAnswered())
        json.String(report.ports.front().facts.name);
    else
        json.Null();
    json.Key("ports").BeginArray();
    for (const PortCheckResult& port : report.ports)
        WritePort(json, port);
    json.EndArray();
    json.EndObject();
    return json.Text();
}

int RunDoctor(const std::string& port, bool json)
{
    const std::unique_ptr<IConnectionSystem> system = CreateConnectionSystem();
    // TestLine is the per-port line test; `port` empty runs the check over every port, otherwise
    // over that one.
    const ConnectionReport report = RunConnectionCheck(
        *system, [](const std::string& name) { return TestLine(name); }, port);
    // The JSON gets its trailing newline here; the text report is printed exactly as
    // ConnectionReportText returns it.
    const std::string text =
        json ? ConnectionReportJson(report) + "\n" : ConnectionReportText(report);
    std::fputs(text.c_str(), stdout);
    // The exit code follows only whether the radio answered: findings alone never turn a 0 into 1.
    return report.RadioAnswered() ? kExitOk : kExitRadio;
}
