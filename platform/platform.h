#pragma once

#include "platform/controls.h"
#include "platform/cursors.h"
#include "platform/feedback.h"
#include "platform/help_viewer.h"
#include "platform/icon_painting.h"
#include "platform/message_hook.h"
#include "platform/messaging.h"
#include "platform/modal_dialog.h"
#include "platform/mouse_capture.h"
#include "platform/popup_menus.h"
#include "platform/profile_file.h"
#include "platform/program_windows.h"
#include "platform/single_instance.h"
#include "platform/target_menus.h"
#include "platform/window_placement.h"
#include "platform/window_queries.h"
#include "platform/window_subclass.h"

namespace qm {

// Every role of the windowing layer in one object, so that the program hands one platform
// around and each user takes only the roles it needs. Texts are CP932 bytes on both sides.
class Platform : public ProgramWindows,
                 public SingleInstance,
                 public WindowQueries,
                 public Messaging,
                 public TargetMenus,
                 public PopupMenus,
                 public MessageHook,
                 public Feedback,
                 public DialogControls,
                 public WindowSubclassing,
                 public MouseCapture,
                 public CursorResources,
                 public IconPainting,
                 public ProfileFile,
                 public WindowPlacement,
                 public ModalDialogs,
                 public HelpViewer {};

}  // namespace qm
