#pragma once
// The window manager's frame around a top-level window, asked for before the
// window is first mapped, so that a window can be placed and sized with the
// frame the player will see.

#include <QMargins>
#include <optional>

class QWidget;

// The frame the window manager will put around window (left, top, right,
// bottom: caption included), asked for through _NET_REQUEST_FRAME_EXTENTS
// for a stand-in window of the same flags and title; the window itself is
// not made by asking. Nothing where the window system is not X11, no window
// manager runs, it does not offer the request, or it does not answer within
// two seconds.
std::optional<QMargins> AskFrameExtents(const QWidget* window);
