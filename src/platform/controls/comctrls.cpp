// Model side of the status bar and the tool bar.
#include "platform/controls/comctrls.h"

#include <QFont>
#include <algorithm>

#include "platform/controls/peer_p.h"

// -------------------------------------------------------------- TStatusPanel

TClass TStatusPanel::StaticClass() {
  // Panel properties: alignment defaults to left and bevel to lowered; Width is given no default
  // here.
  static const TClassInfo info =
      TClassBuilder<TStatusPanel>("TStatusPanel", TCollectionItem::StaticClass())
          .Enum("Alignment", "TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, taLeftJustify)
          .Enum("Bevel", "TStatusPanelBevel", {"pbNone", "pbLowered", "pbRaised"},
                &TStatusPanel::Bevel, &TStatusPanel::SetBevel, pbLowered)
          .String("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
          .Int("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth)
          .Range(-MaxCoord, MaxCoord)
          .AlwaysStored()
          .Build();
  return &info;
}

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

void TStatusPanel::SetText(const std::string& t) {
  // Setting the same text or width again does nothing; alignment and bevel call Changed even when
  // unchanged.
  if (t == text_) return;
  text_ = t;
  Changed();
}

void TStatusPanel::SetWidth(int w) {
  if (w == width_) return;
  width_ = w;
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel b) {
  bevel_ = b;
  Changed();
}

// Another panel's four fields are copied together with a single Changed call; any other source
// goes to the base class's Assign.
void TStatusPanel::Assign(const TPersistent* source) {
  if (auto* p = dynamic_cast<const TStatusPanel*>(source)) {
    text_ = p->text_;
    width_ = p->width_;
    alignment_ = p->alignment_;
    bevel_ = p->bevel_;
    Changed();
    return;
  }
  TCollectionItem::Assign(source);
}

TClass TStatusPanels::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TStatusPanels>("TStatusPanels", TCollection::StaticClass()).Build();
  return &info;
}

// Items the collection creates come from this factory, as TStatusPanel objects.
TStatusPanels::TStatusPanels()
    : TCollection(TStatusPanel::StaticClass(),
                  [](TCollection* c) -> TCollectionItem* { return new TStatusPanel(c); }) {}

// ---------------------------------------------------------------- TStatusBar

TClass TStatusBar::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TStatusBar>("TStatusBar", TWinControl::StaticClass())
          .Creatable()
          .Object("Panels", "TStatusPanels", &TStatusBar::Panels, &TStatusBar::SetPanels)
          .Bool("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
          .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
          .Bool("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true)
          .Bool("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont, true)
          .Build();
  return &info;
}

TStatusBar::TStatusBar(TOwner owner)
    : TWinControl(owner), panels_(std::make_unique<TStatusPanels>()) {
  // A new bar is 150 by 19 and docks to the bottom of its parent.
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
  // Any change to the panels reaches the widget through PeerChanged; the destructor clears this
  // hook before panels_ goes away with the bar.
  panels_->OnChange = [this](TObject*) { PeerChanged(); };
  SyncToSystemFont();
}

TStatusBar::~TStatusBar() {
  panels_->OnChange = nullptr;
}

void TStatusBar::SetPanels(TStatusPanels* p) {
  // A null collection is ignored; otherwise its items are assigned into the bar's own collection,
  // which stays in place with its hook.
  if (p) panels_->Assign(p);
}

void TStatusBar::SetUseSystemFont(bool v) {
  useSystemFont_ = v;
  SyncToSystemFont();
}

void TStatusBar::SyncToSystemFont() {
  QFont system;
  // Leaves the font alone when the system font is switched off or the window system reports no
  // status bar font.
  if (!useSystemFont_ || !WindowSystem() || !WindowSystem()->StatusBarFont(system)) return;
  // What the desktop gives status bars, as a status bar of its own gets it.
  TFont f;
  f.Assign(Font());
  f.SetName(system.family().toStdString());
  // A pixel size becomes a negative height directly; a point size is converted at 96 per inch, so
  // 9 points gives -qRound(12.0), that is -12.
  f.SetHeight(system.pixelSize() > 0 ? -system.pixelSize()
                                     : -qRound(system.pointSizeF() * 96.0 / 72.0));
  TFontStyles style = 0;
  if (system.bold()) style |= 1u << fsBold;
  if (system.italic()) style |= 1u << fsItalic;
  f.SetStyle(style);
  f.SetCharset(DEFAULT_CHARSET);
  // The flag tells FontChanged this change came from the sync, so UseSystemFont stays on.
  TFlagGuard<bool> syncing(syncingSystemFont_, true);
  Font()->Assign(&f);  // a font of its own: ParentFont goes off
}

void TStatusBar::FontChanged() {
  TWinControl::FontChanged();
  // Any other font change, such as setting the font's size in code, switches the system font off,
  // so a later sync does not undo it.
  if (!syncingSystemFont_) useSystemFont_ = false;
}

void TStatusBar::SetSimplePanel(bool v) {
  simplePanel_ = v;
  PeerChanged();
}

void TStatusBar::SetSimpleText(const std::string& t) {
  simpleText_ = t;
  PeerChanged();
}

void TStatusBar::SetSizeGrip(bool v) {
  sizeGrip_ = v;
  PeerChanged();
}

std::string TStatusBar::DefaultAccessibleName() const {
  if (simplePanel_) return simpleText_.empty() ? Hint() : simpleText_;
  std::string text;
  // A simple bar uses its simple text; otherwise non-empty panel texts are joined with commas, so
  // panels "Ready", "" and "3 of 10" give "Ready, 3 of 10"; with nothing to show the hint is used.
  for (int i = 0; i < panels_->Count(); ++i) {
    const std::string& t = panels_->Items(i)->Text();
    if (t.empty()) continue;
    if (!text.empty()) text += ", ";
    text += t;
  }
  return text.empty() ? Hint() : text;
}

TRect TStatusBar::PanelRect(int index) const {
  int left = 0;
  // Negative widths count as 0. With widths 50, -10, 80 and a bar 300 wide, panel 1 spans 50 to 50
  // and the last spans 50 to 300, taking the rest of the bar.
  for (int i = 0; i < index; ++i) left += std::max(0, panels_->Items(i)->Width());
  const bool last = index == panels_->Count() - 1;
  const int right =
      last ? std::max(left, Width()) : left + std::max(0, panels_->Items(index)->Width());
  return Rect(left, 0, right, Height());
}

// --------------------------------------------------------------- TToolButton

TClass TToolButton::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TToolButton>("TToolButton", TGraphicControl::StaticClass())
          .Creatable()
          .String("Caption", &TToolButton::Caption, &TToolButton::SetCaption)
          .Bool("Down", &TToolButton::Down, &TToolButton::SetDown, false)
          .Int("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1)
          .Enum("Style", "TToolButtonStyle",
                {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"},
                &TToolButton::Style, &TToolButton::SetStyle, tbsButton)
          .Build();
  return &info;
}

TToolButton::TToolButton(TOwner owner) : TGraphicControl(owner) {
  // Clicks come from the button widget.
  SetControlStyle(csDoubleClicks);
  // 23 by 22 is the same as the tool bar's default ButtonWidth and ButtonHeight.
  SetBounds(0, 0, 23, 22);
}

TToolBar* TToolButton::ToolBar() const {
  return dynamic_cast<TToolBar*>(Parent());
}

void TToolButton::SetParent(TWinControl* parent) {
  // Once the parent is set, a tool bar parent places the button after the others; any other parent
  // is left alone.
  TGraphicControl::SetParent(parent);
  if (TToolBar* bar = ToolBar()) bar->ButtonAdded(this);
}

void TToolButton::SetImageIndex(int i) {
  imageIndex_ = i;
  PeerChanged();
}

void TToolButton::SetStyle(TToolButtonStyle s) {
  style_ = s;
  // A style change rearranges the bar because separators and dividers take their own width instead
  // of ButtonWidth.
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
  PeerChanged();
}

void TToolButton::SetDown(bool v) {
  down_ = v;
  PeerChanged();
}

void TToolButton::Click() {
  // The click handler runs through DispatchEvent, so an exception is reported by the application
  // instead of leaving the event.
  DispatchEvent([this] { TGraphicControl::Click(); });
}

// ------------------------------------------------------------------ TToolBar

TClass TToolBar::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TToolBar>("TToolBar", TWinControl::StaticClass())
          .Creatable()
          .Int("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22)
          .Range(-MaxCoord, MaxCoord)
          .Int("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23)
          .Range(-MaxCoord, MaxCoord)
          .String("Caption", &TToolBar::GetText, &TToolBar::SetText)
          .Bool("Flat", &TToolBar::Flat, &TToolBar::SetFlat, false)
          .Object("Images", "TCustomImageList", &TToolBar::Images, &TToolBar::SetImages)
          .Int("Indent", &TToolBar::Indent, &TToolBar::SetIndent, 0)
          .Range(-MaxCoord, MaxCoord)
          .Bool("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions, false)
          .Build();
  return &info;
}

TToolBar::TToolBar(TOwner owner) : TWinControl(owner) {
  SetControlStyle(csAcceptsControls | csDoubleClicks);
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

TToolBar::~TToolBar() {
  // The image list must not call back into a destroyed bar, so its registration is removed first.
  if (images_) images_->UnRegisterChanges(this);
}

void TToolBar::SetImages(TImageList* list) {
  // The old list's change hook and free notification are removed before the new list's are set, so
  // only the current list can refresh the buttons or clear images_.
  if (list == images_) return;
  if (images_) {
    images_->UnRegisterChanges(this);
    RemoveFreeNotification(images_);
  }
  images_ = list;
  if (images_) {
    images_->RegisterChanges(this, [this] { RefreshButtons(); });
    FreeNotification(images_);
  }
  RefreshButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // When the image list is freed, images_ is cleared; the buttons are refreshed unless the bar
  // itself is being destroyed.
  if (operation == opRemove && component == images_) {
    images_ = nullptr;
    if (!HasState(csDestroying)) RefreshButtons();
  }
}

void TToolBar::SetButtonWidth(int w) {
  // Zero, negative and unchanged sizes are ignored and leave the layout as it is.
  if (w <= 0 || w == buttonWidth_) return;
  buttonWidth_ = w;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(int h) {
  if (h <= 0 || h == buttonHeight_) return;
  buttonHeight_ = h;
  ArrangeButtons();
}

void TToolBar::SetFlat(bool v) {
  flat_ = v;
  RefreshButtons();
}

void TToolBar::SetShowCaptions(bool v) {
  showCaptions_ = v;
  RefreshButtons();
}

void TToolBar::SetIndent(int v) {
  indent_ = std::max(0, v);
  ArrangeButtons();
}

int TToolBar::ButtonCount() const {
  int n = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (dynamic_cast<TToolButton*>(Controls(i))) ++n;
  return n;
}

TToolButton* TToolBar::Buttons(int index) const {
  // The index counts tool buttons only, skipping other controls; an index past the last button
  // gives nullptr.
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TToolButton*>(Controls(i)))
      if (index-- == 0) return b;
  return nullptr;
}

void TToolBar::ArrangeButtons() {
  // arranging_ turns away a nested call while the loop runs; while loading nothing moves until
  // Loaded.
  if (arranging_ || HasState(csLoading) || HasState(csDestroying)) return;
  std::vector<TToolButton*> buttons;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TToolButton*>(Controls(i))) buttons.push_back(b);
  // The order is the buttons' left-to-right order as they stand.
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](TToolButton* a, TToolButton* b) { return a->Left() < b->Left(); });
  arranging_ = true;
  int x = indent_;
  for (TToolButton* b : buttons) {
    const bool separator = b->Style() == tbsSeparator || b->Style() == tbsDivider;
    // Separators and dividers keep their own width, or 8 when it is 0 or less; every other button
    // is ButtonWidth wide, and all are ButtonHeight tall.
    const int w = separator ? (b->Width() > 0 ? b->Width() : 8) : buttonWidth_;
    b->SetBounds(x, 0, w, buttonHeight_);
    // A hidden button is placed but takes no room: with indent 0 and width 23, a hidden first
    // button and the next both sit at x 0.
    if (b->Visible()) x += w;
  }
  arranging_ = false;
}

void TToolBar::ButtonAdded(TToolButton* button) {
  // While the bar or the button is loading, nothing is moved here.
  if (HasState(csLoading) || button->HasState(csLoading)) return;
  // A button added from code goes after the others.
  int right = indent_;
  for (int i = 0; i < ControlCount(); ++i)
    if (Controls(i) != button) right = std::max(right, Controls(i)->Left() + Controls(i)->Width());
  // The new left edge is the right end of the other controls, so the sort in ArrangeButtons puts
  // it last: after two 23-wide buttons at 0 and 23 it gets 46.
  button->SetLeft(right);
  ArrangeButtons();
}

void TToolBar::RefreshButtons() {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TToolButton*>(Controls(i))) b->PeerChanged();
}

void TToolBar::Loaded() {
  TWinControl::Loaded();
  // ArrangeButtons skips while loading, so the finished load is arranged once here.
  ArrangeButtons();
}
