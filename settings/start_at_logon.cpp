/*
 * Uses the logon command itself as the setting, with no copy kept elsewhere. Writing and checking
 * both build the command with LogonCommandFor, so what one stores the other recognises.
 */
#include "settings/start_at_logon.h"

#include <algorithm>
#include <optional>

namespace qm {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Different lengths are unequal, so a command with arguments after the path does not match.
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::string LogonCommandFor(std::string_view programPath) {
    std::string command = "\"";
    command += programPath;
    command += '"';
    return command;
}

bool StartsAtLogon(LogonRun& run, std::string_view programPath) {
    const std::optional<std::string> command = run.GetLogonCommand(kLogonRunName);
    // With no command stored the result is false.
    return command && SameIgnoringAsciiCase(*command, LogonCommandFor(programPath));
}

bool SetStartAtLogon(LogonRun& run, std::string_view programPath, bool start) {
    if (!start) return run.RemoveLogonCommand(kLogonRunName);
    return run.SetLogonCommand(kLogonRunName, LogonCommandFor(programPath));
}

}  // namespace qm
