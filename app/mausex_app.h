#pragma once

#include <memory>
#include <string>

#include "store/reg_list.h"

namespace qm {

// The program title, string 1, loaded first thing at start-up; the caption of every box.
extern std::string g_strTitle;

// The application object: owns the store for the whole run.
class CMausexApp {
public:
    std::unique_ptr<CRegList> m_pRegList = std::make_unique<CRegList>();
    std::string m_strDataPath;
    std::string m_strBackupPath;
    std::string m_strHelpPath;
};

}  // namespace qm
