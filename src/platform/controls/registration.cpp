// The one place where the platform's classes join the class registry, so
// that every class a layout may name is known before the first layout is
// read. Explicit on purpose: a static initialiser in a static library runs
// only if the linker happens to keep its object file.
#include "platform/controls/buttons.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/forms.h"
#include "platform/controls/grids.h"
#include "platform/controls/imglist.h"
#include "platform/controls/menus.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/streaming.h"

namespace {

// A control read from a layout goes into the windowed control around it.
bool AttachControl(TComponent* child, TComponent* enclosing) {
  auto* control = dynamic_cast<TControl*>(child);
  auto* parent = dynamic_cast<TWinControl*>(enclosing);
  if (!control || !parent) return false;
  control->SetParent(parent);
  return true;
}

// A menu item goes into the menu or item around it.
bool AttachMenuItem(TComponent* child, TComponent* enclosing) {
  auto* item = dynamic_cast<TMenuItem*>(child);
  if (!item) return false;
  if (auto* menu = dynamic_cast<TMenu*>(enclosing)) {
    menu->Items()->Add(item);
    return true;
  }
  if (auto* parent = dynamic_cast<TMenuItem*>(enclosing)) {
    parent->Add(item);
    return true;
  }
  return false;
}

}  // namespace

void RegisterControlClasses() {
  static const bool done = [] {
    for (TClass cls : {
             TControl::StaticClass(),    TGraphicControl::StaticClass(),
             TWinControl::StaticClass(), TCustomControl::StaticClass(),
             TCustomForm::StaticClass(), TForm::StaticClass(),
             TLabel::StaticClass(),      TEdit::StaticClass(),
             TButton::StaticClass(),     TBitBtn::StaticClass(),
             TListBox::StaticClass(),    TPanel::StaticClass(),
             TImage::StaticClass(),      TBevel::StaticClass(),
             TStatusBar::StaticClass(),  TToolBar::StaticClass(),
             TToolButton::StaticClass(), TImageList::StaticClass(),
             TCustomGrid::StaticClass(), TDrawGrid::StaticClass(),
             TStringGrid::StaticClass(), TMenuItem::StaticClass(),
             TMainMenu::StaticClass(),   TPopupMenu::StaticClass(),
         })
      RegisterClass(cls);
    RegisterGraphicsIdents();
    RegisterIntegerIdents("TModalResult", {{"mrNone", mrNone},
                                           {"mrOk", mrOk},
                                           {"mrCancel", mrCancel},
                                           {"mrAbort", mrAbort},
                                           {"mrRetry", mrRetry},
                                           {"mrIgnore", mrIgnore},
                                           {"mrYes", mrYes},
                                           {"mrNo", mrNo},
                                           {"mrAll", mrAll}});
    AddLayoutParentHook(AttachControl);
    AddLayoutParentHook(AttachMenuItem);
    // A right-click on a control opens its pop-up menu through this.
    GetMenuHooks().Popup = [](TComponent* component, TPoint pos) {
      auto* menu = dynamic_cast<TPopupMenu*>(component);
      if (menu && menu->AutoPopup()) menu->Popup(pos.X, pos.Y);
    };
    return true;
  }();
  (void)done;
}
