#pragma once

#include "platform/dialog_controls.h"
#include "platform/feedback.h"
#include "platform/foreground_watch.h"
#include "platform/key_input.h"
#include "platform/key_watch.h"
#include "platform/logon_run.h"
#include "platform/message_hook.h"
#include "platform/messaging.h"
#include "platform/notification_area.h"
#include "platform/painting.h"
#include "platform/pointer.h"
#include "platform/popup_menus.h"
#include "platform/profile_file.h"
#include "platform/target_menus.h"
#include "platform/windowing.h"

namespace qm {

// Every role of the windowing layer in one object, so that the program hands one platform
// around; each user takes the roles it needs. Texts are CP932 bytes on both sides.
class Platform : public Windowing,
                 public Messaging,
                 public DialogControls,
                 public TargetMenus,
                 public PopupMenus,
                 public Pointer,
                 public Painting,
                 public ProfileFile,
                 public MessageHook,
                 public Feedback,
                 public KeyInput,
                 public KeyWatch,
                 public ForegroundWatch,
                 public LogonRun,
                 public NotificationArea {};

}  // namespace qm
