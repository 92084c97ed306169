#pragma once
// The real main window under a real window manager, made as the program
// makes it, over a temporary program directory with the generated pictures
// and sounds and a word list of one word (so that every window shows the
// same game). The player's requests go to the window manager through the X
// server; every step waits until the window manager, the X server and the
// program agree again.

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/xdesktop.h"
#include "game/game_window.h"

class MainWindowOnDesktop : public QAbstractNativeEventFilter {
 public:
  MainWindowOnDesktop();
  ~MainWindowOnDesktop() override;
  MainWindowOnDesktop(const MainWindowOnDesktop&) = delete;
  MainWindowOnDesktop& operator=(const MainWindowOnDesktop&) = delete;

  TForm1* Form() const { return form_; }
  QWidget* Window() const;
  QWidget* Client() const;
  xcb_window_t Id() const { return id_; }
  int Scale() const;
  XClient& X() const { return TheDesktop().X(); }

  // In the server's pixels: the window with its frame, the window alone.
  QRect Frame() const { return X().FrameRect(id_); }
  QRect Area() const { return X().WindowRect(id_); }
  XClient::SizeHints Hints() const { return X().NormalHints(id_); }
  // The largest window the screen's work area takes with the frame, and the
  // window's maximum size allows.
  QSize LargestArea() const;
  // The server's rectangle is Qt's, to the pixel Qt can tell.
  bool SameOnScreen(QRect server, QRect qt) const;
  // The size rounded down to whole pixels of Qt's (two of the server's at
  // scale 2), so that Qt takes it exactly.
  QSize OnQtPixels(QSize s) const { return s / Scale() * Scale(); }

  // The player's requests. Each waits until it is done and all is quiet;
  // a request the window manager does not carry out fails.
  ::testing::AssertionResult MoveFrameTo(QPoint topLeft);
  ::testing::AssertionResult ResizeTo(QSize area);
  ::testing::AssertionResult Maximise(bool on);
  // One key through the X server (xdotool), then waits for what it must do.
  ::testing::AssertionResult PressKey(const std::string& keysym, const std::function<bool()>& done,
                                      const std::string& what);
  // Until the window manager has framed the window, the window has the
  // focus, Qt's geometry is the server's and no event is left in between.
  ::testing::AssertionResult Settle(const std::string& after);

  // The client area (below the menu bar) as it paints now.
  QImage ClientPixels() const;
  // Resize passes and fits the sizer has run since the window was made (the
  // fit on first showing comes before).
  int Passes() const { return static_cast<int>(passes_.size()); }
  // The window's size (the sizer's last pass size) at each of them.
  std::string PassSizes() const;
  // With QUORVEL_DESKTOP_SHOTS set, the whole screen into that folder as
  // desktop-<screen>-<name>.png.
  void Shot(const std::string& name);

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  bool Agrees();
  bool Ping();

  ScopedApplication app_;
  TForm1* form_ = nullptr;
  xcb_window_t id_ = 0;
  std::vector<QSize> passes_;
  uint32_t pingsSent_ = 0, pingsSeen_ = 0;
};

// Skips without a desktop; gives each test its own program directory,
// settings and recorders.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::unique_ptr<MainWindowOnDesktop> Open();
  const ScreenSpec& Screen() const { return TheDesktop().Screen(); }

  TempProgramDir dir;
  TempSettings settings;
  TestDialogResponder dialogs;
  SoundRecorder sounds;
  HelpRecorder help;
};

// Runs the event loop until done(), or false when a step's time is up.
bool WaitFor(const std::function<bool()>& done);

// The word every window shows.
extern const char* const kDesktopWord;

// Every control's bounds and font size by name, to say where two layouts
// of the window differ.
using LayoutSnapshot = std::map<std::string, std::string>;
LayoutSnapshot Snapshot(const TForm1* form);
std::string Differences(const LayoutSnapshot& a, const LayoutSnapshot& b);

// Geometry in failure messages, as "WxH at X,Y".
std::string Describe(QRect r);
std::string Describe(QSize s);
std::string Describe(const std::optional<QSize>& s);

void PrintTo(const QRect& r, std::ostream* os);
void PrintTo(const QSize& s, std::ostream* os);

// Pixels that differ between two pictures of the same size; -1 when the
// sizes differ.
long DifferingPixels(const QImage& a, const QImage& b);
