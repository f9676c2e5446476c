#pragma once

namespace qm {

// One copy of the program at a time.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // False when another copy of the program is already running.
    virtual bool ClaimSingleInstance() = 0;
};

}  // namespace qm
