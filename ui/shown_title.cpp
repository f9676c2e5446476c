#include "ui/shown_title.h"

namespace qm {

std::string ShownTitle(std::string_view title) {
    std::string shown;
    shown.reserve(title.size());
    for (std::size_t i = 0; i < title.size(); ++i) {
        const char byte = title[i];
        if (byte == '&') {
            if (i + 1 < title.size() && title[i + 1] == '&') shown += title[++i];
            continue;
        }
        shown += byte == '\t' ? ' ' : byte;
    }
    return shown;
}

}  // namespace qm
