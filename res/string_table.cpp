#include "res/string_table.h"

namespace qm {

namespace {

struct Entry {
    unsigned id;
    std::string_view text;
};

// Compiled with -fexec-charset=CP932, so these literals are already the program's bytes.
constexpr Entry kTable[] = {
#define QM_STRING(id, name, text) {id, text},
#include "res/strings.inc"
#undef QM_STRING
};

}  // namespace

std::string_view LoadStringCp932(unsigned id) {
    for (const Entry& entry : kTable) {
        if (entry.id == id) return entry.text;
    }
    return {};
}

}  // namespace qm
