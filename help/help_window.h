#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"
#include "platform/platform.h"
#include "res/control_ids.h"
#include "res/string_ids.h"

namespace qm {

// What a backend read of a help file gives: at most `limit` bytes of it.
struct HelpFileBytes {
    enum class Status { kRead, kMissing, kUnreadable } status = Status::kMissing;
    std::string bytes;
    bool cut = false;  // the file goes on beyond the limit
};
using HelpFileReader = std::function<HelpFileBytes(const std::string& path, std::size_t limit)>;

// A help file is read up to this size, and a topic shown up to this many bytes of text, so
// that a huge file opens at once with what fits.
inline constexpr std::size_t kHelpFileLimit = std::size_t{1} << 20;
inline constexpr std::size_t kHelpTopicLimit = 32 * 1024;

// The program's own help viewer, on the dialog template HelpDlg: the topic's title and text,
// its links to choose from (double click or Enter), the index and back buttons. Whatever
// stops a file from being shown is said in the window itself.
class HelpWindow final : public WindowHandler {
public:
    HelpWindow(Platform& platform, HelpFileReader read)
        : platform_(platform), read_(std::move(read)) {}

    // kHelpIndex shows the file's index topic, making the window with `open` when there is
    // none; kHelpQuit closes the window. False for a command it does not know or a window that
    // could not be made.
    bool HandleCommand(std::uint32_t command, std::string_view file,
                       const std::function<Hwnd()>& open);
    Hwnd Window() const { return window_; }
    // Null while a problem is shown instead of a topic.
    const HelpTopic* CurrentTopic() const;

    void SetWindow(Hwnd window) override { window_ = window; }
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

private:
    static constexpr std::size_t kNoTopic = static_cast<std::size_t>(-1);

    void Load(std::string_view file);
    void Show(std::size_t topic);
    void ShowProblem(StringId problem, std::string_view detail);
    void FollowSelectedLink();
    void Back();
    void SetText(int id, std::string_view text);

    Platform& platform_;
    HelpFileReader read_;
    Hwnd window_ = kNoWindow;
    HelpFile file_;
    bool cut_ = false;
    std::size_t current_ = kNoTopic;
    std::vector<std::size_t> history_;
};

}  // namespace qm
