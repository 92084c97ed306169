#pragma once
// Standard controls: labels, edit boxes, push buttons and list boxes.

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/controls.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Text painted on its parent. With AutoSize (the default) the label takes the
// size of its text in its font whenever the caption, font or wrapping changes;
// with WordWrap it keeps its width and takes the wrapped height.
class TLabel : public TGraphicControl {
  QV_DECLARE_CLASS(TLabel)
  explicit TLabel(TOwner owner);
  ~TLabel() override;

  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& c) { SetText(c); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  // "&x" underlines x (the default); off shows ampersands as they are.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);

  // Sizes the label to its text now (AutoSize does it by itself).
  void AdjustBounds();

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void TextChanged() override;
  void FontChanged() override;

 private:
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
};

// A one-line edit box. AutoSelect selects the whole text whenever the box
// gets the focus other than by a mouse click.
class TEdit : public TWinControl {
  QV_DECLARE_CLASS(TEdit)
  explicit TEdit(TOwner owner);

  std::string Text() const { return GetText(); }
  void SetText(const std::string& s) override;
  int MaxLength() const { return maxLength_; }  // 0: no limit
  void SetMaxLength(int n);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool v) { autoSelect_ = v; }
  // The height stays as laid out; AutoSize only marks it as fixed
  // (csFixedHeight) so that scaling leaves it alone.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);
  // Characters the player types or pastes that this refuses are kept out of
  // the box with a beep, as a character beyond MaxLength is; text the program
  // sets is taken as it is. None: every character goes in.
  using TCharFilter = std::function<bool(char32_t)>;
  const TCharFilter& CharFilter() const { return charFilter_; }
  void SetCharFilter(TCharFilter accepts) { charFilter_ = std::move(accepts); }

  // Selection, in characters.
  int SelStart() const;
  void SetSelStart(int v);
  int SelLength() const;
  void SetSelLength(int v);
  std::string SelText() const;
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(""); }

  TNotifyEvent OnChange;

  void DoEnter() override;

 protected:
  void TextChanged() override;
  std::string DefaultAccessibleName() const override { return LabelOrHintName(); }

 private:
  friend class TEditPeerAccess;
  void SyncSelectionToPeer();
  void ReadSelectionFromPeer() const;
  int maxLength_ = 0;
  bool autoSelect_ = true;
  bool autoSize_ = true;
  bool readOnly_ = false;
  TEditCharCase charCase_ = ecNormal;
  TCharFilter charFilter_;
  mutable int selStart_ = 0, selLength_ = 0;
};

// A push button. Default takes Return anywhere in its form (unless another
// button has the focus), Cancel takes Escape, a focused button takes an
// unshifted Return; clicking sets the form's ModalResult when it is not mrNone.
class TButton : public TWinControl {
  QV_DECLARE_CLASS(TButton)
  explicit TButton(TOwner owner);

  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& c) { SetText(c); }
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r) { modalResult_ = r; }

  void Click() override;
  bool DialogKey(unsigned short key, TShiftState shift) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = 0;
};

// A list of strings, one per row. Items is owned; the peer mirrors every change.
class TListBox : public TWinControl {
  QV_DECLARE_CLASS(TListBox)
  explicit TListBox(TOwner owner);
  ~TListBox() override;

  TStrings* Items() const { return items_.get(); }
  void SetItems(TStrings* s);
  // Kept and stored as layouts give it, but it would size only an
  // owner-drawn list's rows: these lists' rows are one line of their font.
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  int ItemIndex() const { return itemIndex_; }  // -1: none selected
  void SetItemIndex(int i);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  int Count() const { return items_->Count(); }
  void Clear() { items_->Clear(); }

 protected:
  std::string DefaultAccessibleName() const override { return LabelOrHintName(); }

 private:
  friend class TListBoxPeerAccess;
  void ItemsChanged();
  void SortItems();
  std::unique_ptr<TStrings> items_;
  int itemHeight_ = 13;
  int itemIndex_ = -1;
  bool sorted_ = false;
  bool sorting_ = false;
};
