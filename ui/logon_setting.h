#pragma once

namespace qm {

// Whether the program starts when the user logs on, as the options dialog reads and sets it.
// The application object, which knows the program's path, keeps it in the system's logon
// commands.
class LogonSetting {
public:
    virtual ~LogonSetting() = default;
    // What the system holds now, not what was last set.
    virtual bool StartsAtLogon() = 0;
    // False when the system's logon commands could not be changed.
    virtual bool SetStartAtLogon(bool start) = 0;
};

}  // namespace qm
