#pragma once
// Common controls: the status bar with its panels, and the tool bar with its
// buttons.

#include <memory>
#include <string>

#include "platform/controls/imglist.h"
#include "platform/controls/stdctrls.h"

class TStatusBar;

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel : public TCollectionItem {
  QV_DECLARE_CLASS(TStatusPanel)
  explicit TStatusPanel(TCollection* collection);

  std::string Text() const { return text_; }
  void SetText(const std::string& t);
  int Width() const { return width_; }
  void SetWidth(int w);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TStatusPanelBevel Bevel() const { return bevel_; }
  void SetBevel(TStatusPanelBevel b);
  void Assign(const TPersistent* source) override;

 private:
  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  TStatusPanelBevel bevel_ = pbLowered;
};

class TStatusPanels : public TCollection {
  QV_DECLARE_CLASS(TStatusPanels)
  TStatusPanels();
  TStatusPanel* Items(int index) const {
    return static_cast<TStatusPanel*>(TCollection::Items(index));
  }
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
};

// Panels side by side, the last one running to the right end of the bar;
// or, with SimplePanel, one text across the whole bar. Aligned to the bottom
// of its parent by default.
class TStatusBar : public TWinControl {
  QV_DECLARE_CLASS(TStatusBar)
  explicit TStatusBar(TOwner owner);
  ~TStatusBar() override;

  TStatusPanels* Panels() const { return panels_.get(); }
  void SetPanels(TStatusPanels* p);
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool v);
  std::string SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& t);
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool v);
  // The bar shows the desktop's status-bar font while this is on. Giving the
  // bar a font of its own, or its parent's, turns it off.
  bool UseSystemFont() const { return useSystemFont_; }
  void SetUseSystemFont(bool v);

  // Panel i's rectangle in the bar's coordinates (the last one reaching the
  // right end).
  TRect PanelRect(int index) const;

 protected:
  void FontChanged() override;
  // What the bar shows: its simple text, or its panels' texts in turn.
  std::string DefaultAccessibleName() const override;

 private:
  // Takes the desktop's status-bar font (defined with the peer).
  void SyncToSystemFont();

  std::unique_ptr<TStatusPanels> panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
  bool sizeGrip_ = true;
  bool useSystemFont_ = true;
  bool syncingSystemFont_ = false;
};

class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A button of a tool bar: the picture ImageIndex of the bar's Images. The bar
// places its buttons from left to right in their order.
class TToolButton : public TGraphicControl {
  QV_DECLARE_CLASS(TToolButton)
  explicit TToolButton(TOwner owner);

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle s);
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& c) { SetText(c); }
  bool Down() const { return down_; }
  void SetDown(bool v);
  TToolBar* ToolBar() const;

  // Runs OnClick through the application's error funnel.
  void Click() override;
  void SetParent(TWinControl* parent) override;

 protected:
  // Its picture says what it does, and its hint says it in words.
  std::string DefaultAccessibleName() const override {
    return Hint().empty() ? TGraphicControl::DefaultAccessibleName() : Hint();
  }

 private:
  friend class TToolBar;
  int imageIndex_ = -1;
  TToolButtonStyle style_ = tbsButton;
  bool down_ = false;
};

class TToolBar : public TWinControl {
  QV_DECLARE_CLASS(TToolBar)
  explicit TToolBar(TOwner owner);
  ~TToolBar() override;

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* list);
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int w);
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int h);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool ShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool v);
  // Left offset of the first button.
  int Indent() const { return indent_; }
  void SetIndent(int v);

  int ButtonCount() const;
  TToolButton* Buttons(int index) const;
  // Places the buttons from left to right in their current order.
  void ArrangeButtons();

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 protected:
  // A container: its caption is only the name it was given in the layout.
  std::string DefaultAccessibleName() const override { return Hint(); }

 private:
  friend class TToolButton;
  void ButtonAdded(TToolButton* button);
  void RefreshButtons();
  TImageList* images_ = nullptr;
  int buttonWidth_ = 23, buttonHeight_ = 22;
  bool flat_ = false;
  bool showCaptions_ = false;
  int indent_ = 0;
  bool arranging_ = false;
};
