// Model side of menus and menu items.
#include "platform/controls/menus.h"

#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/controls/peer_p.h"
#include "platform/core/streaming.h"

std::string ShortCutToText(TShortCut shortCut) {
  // The low byte is the key and the modifiers sit in higher bits: scCtrl | 'S' is 0x4053, whose
  // key 0x53 is 'S', giving "Ctrl+S".
  const unsigned key = static_cast<unsigned>(shortCut) & 0xFFu;
  if (key == 0) return std::string();
  std::string name;
  // Covers F1 to F24: VK_F1 + 1 gives "F2".
  if (key >= VK_F1 && key <= VK_F1 + 23)
    name = "F" + std::to_string(key - VK_F1 + 1);
  else if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    name = std::string(1, static_cast<char>(key));
  else {
    switch (key) {
      case VK_BACK:
        name = "BkSp";
        break;
      case VK_TAB:
        name = "Tab";
        break;
      case VK_RETURN:
        name = "Enter";
        break;
      case VK_ESCAPE:
        name = "Esc";
        break;
      case VK_SPACE:
        name = "Space";
        break;
      case VK_PRIOR:
        name = "PgUp";
        break;
      case VK_NEXT:
        name = "PgDn";
        break;
      case VK_END:
        name = "End";
        break;
      case VK_HOME:
        name = "Home";
        break;
      case VK_LEFT:
        name = "Left";
        break;
      case VK_UP:
        name = "Up";
        break;
      case VK_RIGHT:
        name = "Right";
        break;
      case VK_DOWN:
        name = "Down";
        break;
      case VK_INSERT:
        name = "Ins";
        break;
      case VK_DELETE:
        name = "Del";
        break;
      // An unnamed key gives no text at all, even with modifiers.
      default:
        return std::string();
    }
  }
  // Modifiers come in the order Shift, Ctrl, Alt whatever the bits: scAlt | scShift | VK_F1 gives
  // "Shift+Alt+F1".
  std::string prefix;
  if (shortCut & scShift) prefix += "Shift+";
  if (shortCut & scCtrl) prefix += "Ctrl+";
  if (shortCut & scAlt) prefix += "Alt+";
  return prefix + name;
}

// ----------------------------------------------------------------- TMenuItem

TClass TMenuItem::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TMenuItem>("TMenuItem", TComponent::StaticClass())
          .Creatable()
          .Object("Bitmap", "TBitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap)
          .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
          .Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
          .Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
          .Int("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0)
          .String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
          .Int("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1)
          .Bool("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
          .Int("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0)
          .OfType("TShortCut")
          .Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
          .Event("OnClick", "TNotifyEvent", &TMenuItem::OnClick)
          .Build();
  return &info;
}

TMenuItem::TMenuItem(TOwner owner) : TComponent(owner), bitmap_(std::make_unique<TBitmap>()) {
  // Edits to the picture report a change that keeps the menu's structure.
  bitmap_->OnChange = [this](TObject*) { Changed(false); };
}

TMenuItem::~TMenuItem() {
  // Set first so that the Remove calls coming from freed sub-items, and any Changed, report
  // nothing while the tree is torn down.
  destroying_ = true;
  bitmap_->OnChange = nullptr;
  // Sub-items go with their item, whoever owns them.
  while (!items_.empty()) {
    TMenuItem* c = items_.back();
    if (c->Owner())
      c->Free();
    else
      delete c;
    // A sub-item's destructor calls Remove on this item, which erases it; the pop covers the case
    // where it is still last, so each pass shortens the list.
    if (!items_.empty() && items_.back() == c) items_.pop_back();
  }
  // Leaves a parent that lives on; the parent reports the structure change unless it is being
  // destroyed too.
  if (parent_) parent_->Remove(this);
  if (TWindowSystem* ws = WindowSystem()) ws->MenuItemDestroyed(this);
}

void TMenuItem::SetCaption(const std::string& c) {
  if (c == caption_) return;
  // Becoming or ceasing to be a separator counts as a structure change: "-" to "Open" gives true,
  // "Open" to "Save" false.
  const bool lineChanged = (c == "-") != IsLine();
  caption_ = c;
  Changed(lineChanged);
}

void TMenuItem::SetShortCut(TShortCut s) {
  // Reports a change even when the value is the same.
  shortCut_ = s;
  Changed(false);
}

void TMenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Changed(false);
}

void TMenuItem::SetRadioItem(bool v) {
  radioItem_ = v;
  Changed(false);
}

void TMenuItem::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed(false);
}

void TMenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed(false);
}

void TMenuItem::SetBitmap(TBitmap* b) {
  if (b) {
    bitmap_->Assign(b);
  } else {
    // A null bitmap empties the item's picture by assigning an empty one; the item keeps its own
    // bitmap object either way.
    TBitmap empty;
    bitmap_->Assign(&empty);
  }
}

void TMenuItem::Add(TMenuItem* item) {
  Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  // An item has one parent at a time; Remove it from its menu before inserting it elsewhere.
  if (item->parent_)
    throw EInvalidOperation("Menu item '" + item->Name() + "' is already in a menu");
  // Walks from this item to its root: inserting the item itself or any of its ancestors would make
  // a loop.
  for (const TMenuItem* p = this; p; p = p->parent_)
    if (p == item) throw EInvalidOperation("A menu item cannot contain itself");
  // Out-of-range positions are clamped: -3 inserts first, 99 appends.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  // The window system drops its mirror of the item as if it were gone, though the item stays
  // alive.
  if (TWindowSystem* ws = WindowSystem()) ws->MenuItemDestroyed(item);
  if (!destroying_) Changed(true);
}

void TMenuItem::Delete(int index) {
  // at() throws for a bad index; the item's destructor takes it out of items_ through Remove.
  TMenuItem* item = items_.at(index);
  if (item->Owner())
    item->Free();
  else
    delete item;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  return root->menu_;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::Changed(bool structure) {
  if (destroying_ || HasState(csDestroying)) return;
  // Items in a menu report through it, so TMainMenu can add a menu bar rebuild; loose items go
  // straight to the window system.
  if (TMenu* menu = GetParentMenu())
    menu->ItemChanged(this, structure);
  else if (TWindowSystem* ws = WindowSystem())
    ws->MenuItemChanged(this);
}

// --------------------------------------------------------------------- TMenu

TClass TMenu::StaticClass() {
  static const TClassInfo info = TClassBuilder<TMenu>("TMenu", TComponent::StaticClass())
                                     .Int("Left", &TMenu::Left, &TMenu::SetLeft)
                                     .Range(-MaxCoord, MaxCoord)
                                     .Int("Top", &TMenu::Top, &TMenu::SetTop)
                                     .Range(-MaxCoord, MaxCoord)
                                     .Build();
  return &info;
}

TMenu::TMenu(TOwner owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {
  // The root item has no owner and is held by items_; menu_ lets every descendant find this menu.
  items_->menu_ = this;
}

TMenu::~TMenu() {
  // No change reports while the items go.
  items_->menu_ = nullptr;
  items_->destroying_ = true;
  items_.reset();
}

void TMenu::ItemChanged(TMenuItem* item, bool) {
  if (TWindowSystem* ws = WindowSystem()) ws->MenuItemChanged(item);
}

// ----------------------------------------------------------------- TMainMenu

TClass TMainMenu::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TMainMenu>("TMainMenu", TMenu::StaticClass()).Creatable().Build();
  return &info;
}

TMainMenu::TMainMenu(TOwner owner) : TMenu(owner) {}

void TMainMenu::ItemChanged(TMenuItem* item, bool structure) {
  TMenu::ItemChanged(item, structure);
  TWindowSystem* ws = WindowSystem();
  // Only structure changes rebuild the menu bar; the base call has already told the window system
  // of the item.
  if (structure && ws) ws->MainMenuChanged(this);
}

// ---------------------------------------------------------------- TPopupMenu

TClass TPopupMenu::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TPopupMenu>("TPopupMenu", TMenu::StaticClass())
          .Creatable()
          .Bool("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
          .Event("OnPopup", "TNotifyEvent", &TPopupMenu::OnPopup)
          .Build();
  return &info;
}

TPopupMenu::TPopupMenu(TOwner owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
  if (TWindowSystem* ws = WindowSystem()) ws->PopupMenuDestroyed(this);
}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before the menu opens, so its handler can adjust the items first.
  if (OnPopup) OnPopup(this);
  if (TWindowSystem* ws = WindowSystem()) ws->PopupMenuOpen(this, x, y);
}

QWidget* TPopupMenu::OpenMenuWidget() const {
  return WindowSystem() ? WindowSystem()->PopupMenuWidget(this) : nullptr;
}
