#pragma once
// Main menus, pop-up menus and their items.
//
// Items read from a layout nest as they do on screen:
//   object MainMenu1: TMainMenu
//     object File1: TMenuItem
//       Caption = '&File'
//       object NewGame1: TMenuItem ... end
//     end
//   end
// A caption "-" is a separator; "&x" marks the accelerator. A check mark
// shows Checked, and clicking an item does not toggle it: OnClick decides.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/classes.h"
#include "platform/graphics/graphics.h"

class TMenu;

// Delphi's shortcut encoding: a virtual-key code plus modifier bits.
using TShortCut = int;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
inline TShortCut ShortCut(unsigned short key, unsigned modifierBits) {
  return static_cast<TShortCut>(key | modifierBits);
}
// "F2", "Ctrl+S", "Shift+Alt+F1"... (empty for none).
std::string ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
  QV_DECLARE_CLASS(TMenuItem)
  explicit TMenuItem(TOwner owner);
  // Frees the sub-items it still holds.
  ~TMenuItem() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool IsLine() const { return caption_ == "-"; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut s);
  std::string Hint() const { return hint_; }
  void SetHint(const std::string& h) { hint_ = h; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }
  // The item's picture (owned; Assign into it or edit it and call Changed()).
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(TBitmap* b);

  // Sub-items.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);  // the item stays alive
  void Delete(int index);        // frees the item
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  // The menu the item is in (through its parents), or nullptr.
  TMenu* GetParentMenu() const;
  int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

  // Runs OnClick (the caller's error handling applies).
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  friend class TMenu;
  void Changed(bool structure);
  std::string caption_;
  TShortCut shortCut_ = 0;
  std::string hint_;
  bool checked_ = false;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  int imageIndex_ = -1;
  std::unique_ptr<TBitmap> bitmap_;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on the root item only
  bool destroying_ = false;
};

class TMenu : public TComponent {
  QV_DECLARE_CLASS(TMenu)
  explicit TMenu(TOwner owner);
  ~TMenu() override;

  // The invisible root item holding the menu's items.
  TMenuItem* Items() const { return items_.get(); }
  // Designer position of the component (stored by layouts, not used).
  int Left() const { return left_; }
  void SetLeft(int v) { left_ = v; }
  int Top() const { return top_; }
  void SetTop(int v) { top_ = v; }

  // An item of the menu changed. Platform side: the Qt menus mirror it.
  virtual void ItemChanged(TMenuItem* item, bool structure);

 private:
  std::unique_ptr<TMenuItem> items_;
  int left_ = 0, top_ = 0;
};

// The menu bar of the form whose Menu names it; its shortcuts work while
// that form is active.
class TMainMenu : public TMenu {
  QV_DECLARE_CLASS(TMainMenu)
  explicit TMainMenu(TOwner owner);
  void ItemChanged(TMenuItem* item, bool structure) override;
};

// Opens on a right-click on every control whose PopupMenu names it (and on
// the form when the form's does).
class TPopupMenu : public TMenu {
  QV_DECLARE_CLASS(TPopupMenu)
  explicit TPopupMenu(TOwner owner);
  ~TPopupMenu() override;

  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }
  // The control that was right-clicked (or nullptr when opened from code).
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
  // Opens the menu at a screen position and returns at once; the menu stays
  // open until an item is chosen or it is dismissed.
  void Popup(int x, int y);
  // The open menu's widget, or nullptr (for tests and the platform).
  QWidget* OpenMenuWidget() const;

  TNotifyEvent OnPopup;

 private:
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
};
