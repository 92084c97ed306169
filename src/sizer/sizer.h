#pragma once
// TSizer: a non-visual component that remembers the geometry its owner window
// was designed with and rescales the window and every control on it (bounds,
// fonts, bitmaps, grid columns and rows) when the window first appears on a
// screen of another size, when it is resized and when the display changes.
//
// The component lives in the owner's layout like any other; its design
// metrics are stored there as one-integer lists (ScreenWidth = (1024)).
// Our toolkit has no layout designer, so the component only runs in run mode.
//
//   sizer.cpp          the component: properties, storage, loading, states
//   sizer_capture.cpp  layout records, the ignore list and restore
//   sizer_scale.cpp    the resolution fit, the resize pass, font and bitmap stretching
//   sizer_checks.cpp   checks after scaling and failure reports
//   sizer_hook.cpp     the window hook, scheduling and Enter navigation
//
// A pass treats every control alike (bounds from its record, fonts, bitmaps)
// except where a class reacts to it on its own:
//   auto-sized labels  keep sizing themselves to their text: PrepareControls
//                      leaves their AutoSize on (sizer_capture.cpp), ScaleTree
//                      calls TLabel::AdjustBounds after placing them and
//                      ProgramMoves takes their own resizing for no move
//                      (sizer_scale.cpp); TLabel::AdjustBounds in
//                      platform/controls/stdctrls.cpp measures the text
//   fixed-height edits an auto-sized TEdit carries csFixedHeight
//                      (TEdit::SetAutoSize, platform/controls/stdctrls.cpp),
//                      so ScaleTree keeps its height; PrepareControls turns
//                      AutoSize off, so it takes the height a pass gives it
//   list boxes         rows are one line of the current font high and the
//                      list never scrolls sideways (LineHeightDelegate and
//                      ListBoxPeer, platform/qt/stdctrls_peer.cpp)
//   grids              column widths and row heights are captured with the
//                      bounds (CaptureControl, sizer_capture.cpp), scaled by
//                      ScaleGridColumns/ScaleGridRows (sizer_scale.cpp) and
//                      put back by RestoreControl (sizer_capture.cpp)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/controls/forms.h"

class TSizer;
class TCustomGrid;

enum TExceptionAction { eaNone, eaIgnoreClass, eaIgnoreControl };
enum TGridColumns { gcSizeAllColumns, gcSizeByDefaults, gcNoColumnSizing };
enum TGridRows { grSizeAllRows, grSizeByDefaults, grNoRowSizing };

// The stored values are part of the component's contract; keep the numbers.
enum TSizingState : uint8_t {
  ssResolutionSizing = 0,
  ssResolutionSized = 1,
  ssSizing = 2,
  ssSized = 3,
  ssIdle = 4,
  ssRestoring = 6,
  ssFailed = 8,
  ssCreated = 9,
  ssChecked = 10,
};

// The axes a pass scales along: X widths and horizontal positions, Y heights
// and vertical positions.
enum TSizerAxis : unsigned { axX = 1u << 0, axY = 1u << 1 };
using TSizerAxes = unsigned;

enum TSizerThreadMode : uint8_t { tmInitialize = 0, tmResize = 1 };

// A failed check, handed to the message box and the OnAssertionFailure
// handler; never raised.
class ESizerAssertionFailure : public EAbort {
 public:
  ESizerAssertionFailure(const TControl* control, const std::string& reason);
  std::string ControlName;
  std::string Reason;
};

using TBeforeSizeEvent = std::function<void(TObject* Sender, bool& AllowAction)>;
// E lives only during the call.
using TAssertionFailureEvent =
    std::function<void(TObject* Sender, ESizerAssertionFailure* E, bool& AllowFormRestore)>;

// One captured control.
class TSizerAttribute : public TObject {
 public:
  template <class T>
  using TNamedCopies = std::vector<std::pair<std::string, std::unique_ptr<T>>>;

  TNamedCopies<TBitmap> Bitmaps;   // property name -> copy as captured
  std::vector<int32_t> ColWidths;  // see HasGridSizes
  TControl* Control = nullptr;     // not owned
  std::string Key;
  int32_t DefaultColWidth = 0;
  int32_t DefaultRowHeight = 0;
  TNamedCopies<TFont> Fonts;
  std::vector<int32_t> RowHeights;
  // Captured bounds; -1 means not recorded.
  int32_t Top = -1, Left = -1, Height = -1, Width = -1;
  // The owner's client size those bounds belong to, per axis. Passes scale
  // the bounds by the client size of now over this, never the bounds of the
  // last pass, so that a size is laid out alike whichever way the window came
  // to it. A control the program moves takes its new place as its bounds,
  // with the client size it was moved at.
  int32_t RefClientWidth = 0, RefClientHeight = 0;
  // The owner's client size the font and bitmap copies and grid sizes belong to.
  int32_t CopyClientWidth = 0, CopyClientHeight = 0;
  // Where the sizer last left the control, to tell the program's own moves
  // from ours.
  TRect Placed;
  bool PlacedKnown = false;
  // The earliest capture of this control that it has not been moved from
  // since: a capture after a fit keeps placing it from the design layout, so
  // that every size is one rounding away from it, not two. Only its bounds
  // count; fonts, bitmaps and grid sizes are this capture's.
  std::unique_ptr<TSizerAttribute> Origin;
  TSizerAttribute& Placement() { return Origin ? *Origin : *this; }
  // The grid was captured under an all-columns or all-rows setting, so both
  // arrays exist (possibly empty).
  bool HasGridSizes = false;

  // Look-ups by property name ignore case; nullptr when absent.
  TBitmap* FindBitmap(const std::string& property) const;
  TFont* FindFont(const std::string& property) const;
};

// One ignore-list entry: a whole class (exactly that class) or one control.
class TSizerException : public TObject {
 public:
  TControl* Control = nullptr;
  TClass ControlClass = nullptr;
  bool ByClass = false;
};

// One deferred job of ThreadProcessing. No thread runs it: the job waits in
// the owner window's message queue and runs on the user-interface thread at
// the next point where the event loop processes messages, so the window's
// own handling of the message that asked for it finishes first. Owned by the
// component while it is pending.
class TSizerThread {
 public:
  TSizerThread(TSizer* sizer, TSizerThreadMode mode);
  TSizer* Sizer;
  TSizerThreadMode Mode;
  // Tells this job's queued message from any other.
  uint64_t Ticket = 0;
  void Execute();
  void DoInitialize();
  void DoResize();
  void ThreadDone();
};

class TSizer : public TComponent {
  QV_DECLARE_CLASS(TSizer)
  explicit TSizer(TOwner owner);
  ~TSizer() override;

  // ------------------------------------------------------------ properties
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  TExceptionAction ExceptionAction() const { return exceptionAction_; }
  void SetExceptionAction(TExceptionAction v) { exceptionAction_ = v; }
  TGridColumns GridColumnSizing() const { return gridColumnSizing_; }
  void SetGridColumnSizing(TGridColumns v) { gridColumnSizing_ = v; }
  TGridRows GridRowSizing() const { return gridRowSizing_; }
  void SetGridRowSizing(TGridRows v) { gridRowSizing_ = v; }
  bool MinimumSize() const { return minimumSize_; }
  void SetMinimumSize(bool v) { minimumSize_ = v; }
  bool NavigateOnEnter() const { return navigateOnEnter_; }
  void SetNavigateOnEnter(bool v);
  bool OverrideParentFont() const { return overrideParentFont_; }
  void SetOverrideParentFont(bool v) { overrideParentFont_ = v; }
  bool PerformAssertions() const { return performAssertions_; }
  void SetPerformAssertions(bool v) { performAssertions_ = v; }
  bool ShowAssertionFailures() const { return showAssertionFailures_; }
  void SetShowAssertionFailures(bool v) { showAssertionFailures_ = v; }
  bool StretchFonts() const { return stretchFonts_; }
  void SetStretchFonts(bool v);
  bool StretchImages() const { return stretchImages_; }
  void SetStretchImages(bool v) { stretchImages_ = v; }
  bool StretchOnResize() const { return stretchOnResize_; }
  void SetStretchOnResize(bool v) { stretchOnResize_ = v; }
  bool ThreadProcessing() const { return threadProcessing_; }
  void SetThreadProcessing(bool v) { threadProcessing_ = v; }

  TNotifyEvent AfterSize;
  TBeforeSizeEvent BeforeSize;
  TAssertionFailureEvent OnAssertionFailure;
  TNotifyEvent OnResolutionChange;

  // Design metrics, stored in the layout as defined properties.
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  int OriginalFormWidth = 0;
  int OriginalFormHeight = 0;
  int OriginalFormLeft = 0;
  int OriginalFormTop = 0;
  int OriginalFormPPI = 0;
  int OriginalClientWidth = 0;
  int OriginalClientHeight = 0;

  // ----------------------------------------------------- component model
  void DefineProperties(TFiler* filer) override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  // ------------------------------------------------------------- states
  TSizingState SizingState() const { return sizingState_; }
  // False when BeforeSize vetoed a pass (the state is then ssIdle).
  bool ChangeState(TSizingState state);
  bool ResolutionChanged() const;
  void ResetLastSize();
  void LockUpdates(bool on);
  bool UpdateLocked() const { return updateLocked_; }
  bool LayoutCaptured() const { return layoutCaptured_; }
  int LastFormWidth() const { return lastFormWidth_; }
  int LastFormHeight() const { return lastFormHeight_; }
  int LastPassWidth() const { return lastPassWidth_; }
  int LastPassHeight() const { return lastPassHeight_; }
  int BaseFormWidth() const { return baseFormWidth_; }
  int BaseFormHeight() const { return baseFormHeight_; }
  // The owner's client size after the initial fit, and as the last pass
  // left it: the passes work in the area the controls live in, so that the
  // window manager's frame, caption and menu bar count for nothing.
  int BaseClientWidth() const { return baseClientWidth_; }
  int BaseClientHeight() const { return baseClientHeight_; }
  int LastClientWidth() const { return lastClientWidth_; }
  int LastClientHeight() const { return lastClientHeight_; }
  bool ThreadActive() const { return threadActive_; }
  TWindowState SavedWindowState() const { return savedWindowState_; }

  // ------------------------------------ layout records, ignore list, restore
  static std::string ControlKey(const TComponent* component);
  static bool KeyMatches(const std::string& key, const TComponent* component);
  void PrepareControls(TControl* control);
  void CaptureLayout();
  void CaptureControl(TControl* control, bool recurse);
  void IgnoreClass(TClass cls);
  void IgnoreControl(TControl* control);
  bool IsIgnored(const TComponent* component) const;
  void RestoreLayout();
  void RestoreControl(TControl* control);
  // The record captured from this very control under the key it still has
  // (nullptr if none), first match first.
  const TSizerAttribute* FindAttribute(const TControl* control) const;
  int AttributeCount() const { return static_cast<int>(attributes_.size()); }
  const TSizerAttribute* Attribute(int index) const { return attributes_.at(index).get(); }
  const std::vector<std::unique_ptr<TSizerException>>& ExceptionList() const {
    return exceptionList_;
  }

  // -------------------------------------------------------------- passes
  void FitToResolution();
  void ResizePass();
  // Scales control and everything on it by xNum/xDen and yNum/yDen along
  // axes. apply: move and size control itself as well. A pass on a window
  // passes false for the window, whose size the player or the window manager
  // chose; its fonts and bitmaps are still stretched, and the controls on it
  // are always moved and sized.
  void ScaleControl(TControl* control, int xNum, int xDen, int yNum, int yDen, TSizerAxes axes,
                    bool apply);

  // ------------------------------------------------------------ stretching
  void ScaleFonts(TControl* control, int oldWidth, int newWidth);
  static int ScaledFontSize(const TFont* font, int oldWidth, int newWidth);
  void ScaleBitmaps(TControl* control, int xNum, int xDen, int yNum, int yDen, TSizerAxes axes);
  TBitmap* FindCapturedBitmap(const std::string& property, const TControl* control) const;

  // --------------------------------------------------------------- checks
  void ReportFailure(TControl* control, const std::string& reason, bool restore);
  void RunChecks();
  void CheckBounds(TControl* control);
  void CheckFontFit(TControl* control);

  // ------------------------------------ window hook, scheduling, Enter key
  void HookWindow();
  void UnhookWindow();
  void WindowHook(TMessage& message);
  void FitAndCapture();
  void HandleResize();
  void StartResizePass();
  void EnterKeyPress(TObject* Sender, char& Key);
  const TKeyPressEvent& SavedKeyPress() const { return savedKeyPress_; }

 private:
  friend class TSizerThread;
  // One pass's ratios. With a client size, controls that have a record are
  // placed from it (see TSizerAttribute); the ratios serve the others.
  struct TPassScale {
    int xNum, xDen, yNum, yDen;
    TSizerAxes axes;
    int clientWidth = 0, clientHeight = 0;
  };
  // ScaleControl's walk; apply as there.
  void ScaleTree(TControl* control, const TPassScale& scale, bool apply);
  void ScaleGridColumns(TCustomGrid* grid, const TSizerAttribute* record, const TPassScale& s);
  void ScaleGridRows(TCustomGrid* grid, const TSizerAttribute* record, const TPassScale& s);
  // A pass from the records to the owner's client size of now.
  void ScaleToClient(TControl* window, int oldClientWidth, int oldClientHeight, TSizerAxes axes);
  // The program moved or resized the control since we placed it: where it
  // is now becomes its record.
  // Which axes the program moved or resized the control along since we
  // placed it (axX, axY); a label sizing itself to its caption is no move.
  TSizerAxes ProgramMoves(const TSizerAttribute& record, const TControl* control) const;
  void TakeProgramMoves(TSizerAttribute* record, TSizerAttribute* base,
                        const TControl* control) const;
  void ScaleFontsFromCopies(TControl* control, const TSizerAttribute& record, int clientWidth,
                            int clientHeight);
  // From base's copies and their size when there is a base, else from the
  // captured copies at the bitmaps' size of now.
  void StretchBitmaps(TControl* control, int xNum, int xDen, int yNum, int yDen, TSizerAxes axes,
                      const TSizerAttribute* base);
  // Notes where every recorded control is now, at the owner's client size.
  void RecordPlacements();
  TSizerAttribute* MutableAttribute(const TControl* control);
  // The owner as a form, a control and a windowed control; nullptr when it
  // is none.
  TCustomForm* OwnerForm() const;
  TControl* OwnerControl() const { return ClassCast<TControl>(Owner()); }
  TWinControl* OwnerWindow() const { return ClassCast<TWinControl>(Owner()); }
  // Queues a job of the given mode behind the owner window's pending
  // messages; without a window to queue it through, runs it at once.
  void DeferJob(TSizerThreadMode mode);
  // The queued message of a job arrived: runs the job with that ticket.
  void RunDeferredJob(uint64_t ticket);
  // Gives the owner its own key-press handler back if ours is still there.
  void ReleaseKeyPress();
  void AddAttribute(std::unique_ptr<TSizerAttribute> record);
  void DropAttributesOf(const TComponent* control);
  void ClearAttributes();

  bool enabled_ = true;
  TExceptionAction exceptionAction_ = eaIgnoreControl;
  TGridColumns gridColumnSizing_ = gcSizeAllColumns;
  TGridRows gridRowSizing_ = grSizeAllRows;
  bool minimumSize_ = true;
  bool navigateOnEnter_ = false;
  bool overrideParentFont_ = true;
  bool performAssertions_ = true;
  bool showAssertionFailures_ = false;
  bool stretchFonts_ = false;
  bool stretchImages_ = false;
  bool stretchOnResize_ = false;
  bool threadProcessing_ = false;

  // Records in capture order, and an index by the control captured (each
  // control's records in capture order) so that a pass looks each control up
  // once.
  std::vector<std::unique_ptr<TSizerAttribute>> attributes_;
  std::unordered_map<const TComponent*, std::vector<TSizerAttribute*>> attributeIndex_;
  std::vector<std::unique_ptr<TSizerException>> exceptionList_;
  bool layoutCaptured_ = false;
  int lastFormHeight_ = 0;
  int lastPassWidth_ = 0, lastPassHeight_ = 0;
  TKeyPressEvent savedKeyPress_;
  // Our place in the owner's chain of message handlers; it knows what it
  // replaced.
  TWindowHook hook_;
  int baseFormHeight_ = 0, baseFormWidth_ = 0;
  int baseClientWidth_ = 0, baseClientHeight_ = 0;
  int lastClientWidth_ = 0, lastClientHeight_ = 0;
  int placedClientWidth_ = 0, placedClientHeight_ = 0;
  TSizingState sizingState_ = ssCreated;
  bool threadActive_ = false;
  int lastFormWidth_ = 0;
  bool updateLocked_ = false;
  TWindowState savedWindowState_ = wsNormal;
  std::vector<std::unique_ptr<TSizerThread>> pendingJobs_;
};

// Puts TSizer into the class registry so that layouts can create it.
// Idempotent.
void RegisterSizerClasses();
