#pragma once
// The window manager's frame around a top-level window, asked for before the
// window is first mapped, so that a window can be placed and sized with the
// frame the player will see.

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

// The frame the window manager will put around window (left, top, right,
// bottom: caption included), asked for through _NET_REQUEST_FRAME_EXTENTS
// for a stand-in window of the same flags and title; the window itself is
// not made by asking. Nothing where the window system is not X11, no window
// manager runs, it does not offer the request, or it does not answer within
// a second; a window manager that once did not answer is not asked
// again (some offer the request and answer it only for windows they
// already manage).
std::optional<QMargins> AskFrameExtents(const QWidget* window);

// Calls changed(window) whenever an X11 window manager sets or changes the
// frame of one of the program's top-level windows (_NET_FRAME_EXTENTS),
// once Qt has taken the change in. Qt itself reports no event for it, and
// a window manager that sets the frame only after mapping the window may do
// so after every event that moved or sized it. Nothing happens elsewhere.
void WatchFrameChanges(std::function<void(QWidget* window)> changed);
