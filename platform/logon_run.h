#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The commands the system runs when the user logs on, by name (on Windows the values of
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run). Commands are spelt as the
// platform spells its paths (PathText).
class LogonRun {
public:
    virtual ~LogonRun() = default;
    // Empty when there is no command of that name, or it cannot be read.
    virtual std::optional<std::string> GetLogonCommand(std::string_view name) = 0;
    // False when it could not be written.
    virtual bool SetLogonCommand(std::string_view name, std::string_view command) = 0;
    // False when a command of that name is still there.
    virtual bool RemoveLogonCommand(std::string_view name) = 0;
};

}  // namespace qm
