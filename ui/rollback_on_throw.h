#pragma once

#include <exception>
#include <utility>

namespace qm {

// Undoes a step when a later one throws before the scope is left: `undo` runs only when the
// scope is left by an exception thrown inside it. A change made in two places (a row and its
// item) then never stays half made.
template <class F>
class RollbackOnThrow {
public:
    explicit RollbackOnThrow(F undo)
        : undo_(std::move(undo)), exceptions_(std::uncaught_exceptions()) {}
    ~RollbackOnThrow() {
        if (std::uncaught_exceptions() > exceptions_) undo_();
    }
    RollbackOnThrow(const RollbackOnThrow&) = delete;
    RollbackOnThrow& operator=(const RollbackOnThrow&) = delete;

private:
    F undo_;
    int exceptions_;
};

}  // namespace qm
