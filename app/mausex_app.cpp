#include "app/mausex_app.h"

namespace qm {

std::string g_strTitle;

}  // namespace qm
