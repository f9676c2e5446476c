#include "ui/settings_feedback.h"

#include <string>

#include "res/string_table.h"
#include "ui/message_box.h"

namespace qm {

namespace {

struct PartName {
    SettingsPart part;
    StringId name;
};

constexpr PartName kPartNames[] = {
    {SettingsPart::kWindowPlace, kIdsSettingWindowPlace},
    {SettingsPart::kLastApp, kIdsSettingLastApp},
    {SettingsPart::kEmulation, kIdsSettingEmulation},
    {SettingsPart::kExcludedPrograms, kIdsSettingExcludedPrograms},
};

}  // namespace

void UnkeptSettings::Tell(Feedback& feedback, Hwnd owner, std::string_view fileName) {
    if (parts_ == 0 || told_) return;
    told_ = true;
    std::string names;
    for (const PartName& entry : kPartNames) {
        if ((parts_ & static_cast<unsigned>(entry.part)) == 0) continue;
        names.append("\n  ").append(LoadStringCp932(entry.name));
    }
    std::string text(LoadStringCp932(kIdsSettingsNotKept));
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, fileName);
    }
    feedback.MessageBox(owner, text + names, ProgramTitle(), kErrorBoxStyle);
}

}  // namespace qm
