#include "help/help_window.h"

#include "platform/control_messages.h"
#include "res/string_table.h"
#include "text/cp932_chars.h"

namespace qm {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

bool HelpWindow::HandleCommand(std::uint32_t command, std::string_view file,
                               const std::function<Hwnd()>& open) {
    if (command == kHelpQuit) {
        if (window_ != kNoWindow) platform_.DestroyWindow(window_);
        return true;
    }
    if (command != kHelpIndex) return false;
    if (window_ == kNoWindow && open() == kNoWindow) return false;
    Load(file);
    return true;
}

const HelpTopic* HelpWindow::CurrentTopic() const {
    return current_ == kNoTopic ? nullptr : &file_.topics[current_];
}

std::intptr_t HelpWindow::WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t,
                                     bool& handled) {
    handled = true;
    if (message == kWmInitDialog) return 1;
    if (message == kWmDestroy) {
        window_ = kNoWindow;
        return 0;
    }
    if (message != kWmCommand) {
        handled = false;
        return 0;
    }
    const int id = static_cast<int>(wParam & 0xFFFF);
    const auto code = static_cast<std::uint16_t>(wParam >> 16);
    if ((id == QM_HELP_LINKS && code == kLbnDblClk) || id == kIdOk) {
        FollowSelectedLink();
    } else if (id == QM_HELP_INDEX && !file_.topics.empty()) {
        if (current_ != kNoTopic) history_.push_back(current_);
        Show(0);
    } else if (id == QM_HELP_BACK) {
        Back();
    } else if (id == kIdCancel) {
        platform_.DestroyWindow(window_);
    } else {
        handled = false;
    }
    return 0;
}

void HelpWindow::Load(std::string_view file) {
    const HelpFileBytes read = read_(std::string(file), kHelpFileLimit);
    file_ = {};
    cut_ = false;
    history_.clear();
    current_ = kNoTopic;
    if (read.status == HelpFileBytes::Status::kMissing) return ShowProblem(kIdsHelpMissing, file);
    if (read.status == HelpFileBytes::Status::kUnreadable) {
        return ShowProblem(kIdsHelpUnreadable, file);
    }
    file_ = ParseHelpFile(read.bytes);
    cut_ = read.cut;
    if (file_.topics.empty()) return ShowProblem(kIdsHelpEmpty, file);
    Show(0);
}

void HelpWindow::Show(std::size_t topic) {
    current_ = topic;
    const HelpTopic& shown = file_.topics[topic];
    SetText(QM_HELP_TITLE, shown.title);
    std::string text;
    if (cut_) text.append(LoadStringCp932(kIdsHelpTooLarge)).append(kLineBreak).append(kLineBreak);
    const std::string_view body = Cp932Leading(shown.body, kHelpTopicLimit);
    text.append(body);
    if (body.size() < shown.body.size()) {
        text.append(kLineBreak).append(LoadStringCp932(kIdsHelpCut));
    }
    SetText(QM_HELP_TEXT, text);
    const Hwnd links = platform_.GetDlgItem(window_, QM_HELP_LINKS);
    platform_.SendMessage(links, kLbResetContent, 0, 0);
    for (const HelpLink& link : shown.links) {
        platform_.SendTextMessage(links, kLbAddString, 0, link.label);
    }
}

void HelpWindow::ShowProblem(StringId problem, std::string_view detail) {
    current_ = kNoTopic;
    SetText(QM_HELP_TITLE, LoadStringCp932(problem));
    SetText(QM_HELP_TEXT, detail);
    platform_.SendMessage(platform_.GetDlgItem(window_, QM_HELP_LINKS), kLbResetContent, 0, 0);
}

void HelpWindow::FollowSelectedLink() {
    if (current_ == kNoTopic) return;
    const std::vector<HelpLink>& links = file_.topics[current_].links;
    const std::intptr_t chosen =
        platform_.SendMessage(platform_.GetDlgItem(window_, QM_HELP_LINKS), kLbGetCurSel, 0, 0);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= links.size()) return;
    const std::string& target = links[static_cast<std::size_t>(chosen)].target;
    history_.push_back(current_);
    const HelpTopic* topic = file_.Find(target);
    if (topic == nullptr) return ShowProblem(kIdsHelpNoTopic, target);
    Show(static_cast<std::size_t>(topic - file_.topics.data()));
}

void HelpWindow::Back() {
    if (history_.empty()) return;
    const std::size_t previous = history_.back();
    history_.pop_back();
    Show(previous);
}

void HelpWindow::SetText(int id, std::string_view text) {
    platform_.SendTextMessage(platform_.GetDlgItem(window_, id), kWmSetText, 0, text);
}

}  // namespace qm
