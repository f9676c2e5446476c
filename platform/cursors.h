#pragma once

#include <cstdint>

namespace qm {

using Hcursor = std::uintptr_t;

// The program's own cursor resources, loaded and destroyed by the caller.
class CursorResources {
public:
    virtual ~CursorResources() = default;
    // 0 when it cannot be loaded.
    virtual Hcursor LoadCursorResource(int id) = 0;
    virtual void SetLoadedCursor(Hcursor cursor) = 0;
    virtual void DestroyCursor(Hcursor cursor) = 0;
};

}  // namespace qm
