// Qt menus for the menu model: a QMenuBar per form with a main menu, a QMenu
// per open pop-up menu, and one QAction per item shown, kept in step with
// the item.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <map>

#include "platform/controls/forms.h"
#include "platform/controls/menus.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_glyphs.h"

namespace {

// Never destroyed: Qt may delete actions after static destruction began.
std::multimap<const TMenuItem*, QPointer<QAction>>& Actions() {
  // One item can have several actions, for example one per form whose bar shows the same main
  // menu, so the map is a multimap.
  static auto* actions = new std::multimap<const TMenuItem*, QPointer<QAction>>;
  return *actions;
}

// Has at most one entry per pop-up menu, pointing at its open QMenu. The QPointer goes null if Qt
// deletes the menu.
std::map<const TPopupMenu*, QPointer<QMenu>>& OpenPopups() {
  static auto* popups = new std::map<const TPopupMenu*, QPointer<QMenu>>;
  return *popups;
}

// Each action stores its TMenuItem pointer under this property as a quintptr.
const char* const kItemProp = "qvMenuItem";
// g_openMenus counts menus shown and not yet hidden. g_delivering counts clicks being dispatched.
// MainMenuPeerRebuild waits while either one is nonzero.
int g_openMenus = 0;
int g_delivering = 0;

// Returns null for an action without the property, including one that MenuItemPeerDestroyed has
// cleared.
TMenuItem* ItemOf(const QAction* action) {
  if (!action) return nullptr;
  const QVariant v = action->property(kItemProp);
  return v.isValid() ? reinterpret_cast<TMenuItem*>(v.value<quintptr>()) : nullptr;
}

int QtKeyOf(unsigned vk) {
  // VK_F1 to VK_F1+23 map onto Key_F1 to Key_F24. Letters and digits use the same codes in both,
  // so 'A' stays 0x41.
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  switch (vk) {
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_END:
      return Qt::Key_End;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_UP:
      return Qt::Key_Up;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_INSERT:
      return Qt::Key_Insert;
    case VK_DELETE:
      return Qt::Key_Delete;
    default:
      return 0;
  }
}

QKeySequence KeySequenceOf(TShortCut s) {
  // The low byte holds the key, and scShift, scCtrl and scAlt are flags above it. A key with no Qt
  // mapping gives an empty sequence, so no shortcut is set.
  const int key = QtKeyOf(static_cast<unsigned>(s) & 0xFFu);
  if (!key) return QKeySequence();
  int mods = 0;
  if (s & scShift) mods |= Qt::SHIFT;
  if (s & scCtrl) mods |= Qt::CTRL;
  if (s & scAlt) mods |= Qt::ALT;
  return QKeySequence(key | mods);
}

void SetHint(const std::string& hint) {
  if (Application) Application->SetHint(hint);
}

// Hints follow the highlighted item while any menu is open, and are cleared
// when the last one closes.
void TrackMenu(QMenu* menu) {
  // Each lambda uses the menu as its context, so the connection ends when the menu is destroyed.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [] {
    ++g_openMenus;
    if (Application) Application->SetMenuOpen(true);
  });
  QObject::connect(menu, &QMenu::aboutToHide, menu, [] {
    // The check for a count above 0 keeps a hide with no matching show from driving the count
    // negative. The hint is cleared only when the count reaches 0.
    if (g_openMenus > 0 && --g_openMenus == 0) {
      if (Application) Application->SetMenuOpen(false);
      DispatchEvent([] { SetHint(std::string()); });
    }
  });
  QObject::connect(menu, &QMenu::hovered, menu, [](QAction* a) {
    const TMenuItem* item = ItemOf(a);
    DispatchEvent([item] { SetHint(item ? item->Hint() : std::string()); });
  });
}

void ApplyItem(QAction* action, const TMenuItem* item) {
  action->setVisible(item->Visible());
  // A separator takes only its visibility; text, state, shortcut and icon are skipped.
  if (item->IsLine()) return;
  action->setText(CaptionToQt(item->Caption()));
  action->setEnabled(item->Enabled());
  // Only a checked item shows a mark, as on Windows.
  action->setCheckable(item->Checked());
  action->setChecked(item->Checked());
  action->setShortcut(KeySequenceOf(item->ShortCut()));
  // Uses a ratio of 1.0 when there is no QGuiApplication.
  const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  action->setIcon(item->Bitmap()->Empty() ? QIcon()
                                          : QIcon(GlyphPixmap(item->Bitmap()->Image(), dpr)));
}

void Fill(QMenu* menu, const TMenuItem* parent);

// Builds one of three kinds of action: a separator, a submenu's menuAction with the submenu filled
// recursively, or a plain action whose trigger clicks the item.
QAction* MakeAction(TMenuItem* item, QWidget* container) {
  QAction* action = nullptr;
  if (item->IsLine()) {
    action = new QAction(container);
    action->setSeparator(true);
  } else if (item->Count() > 0) {
    auto* sub = new QMenu(container);
    TrackMenu(sub);
    Fill(sub, item);
    action = sub->menuAction();
  } else {
    action = new QAction(container);
    // The guard is checked before the action is touched inside the trigger lambda.
    QPointer<QAction> guard(action);
    QObject::connect(action, &QAction::triggered, action, [item, guard] {
      // The check mark is the handler's to change, not the click's.
      if (guard) guard->setChecked(item->Checked());
      // While the click is dispatched, a main-menu rebuild that the handler requests is deferred
      // to a timer instead of running at once.
      ++g_delivering;
      DispatchEvent([item] { item->Click(); });
      --g_delivering;
    });
  }
  action->setProperty(kItemProp, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
  ApplyItem(action, item);
  // The destroyed handler removes this action's entry, and any entry under the same item whose
  // pointer has already gone null.
  Actions().emplace(item, action);
  QObject::connect(action, &QObject::destroyed, [item, action] {
    auto range = Actions().equal_range(item);
    for (auto it = range.first; it != range.second;)
      it = it->second.data() == action || !it->second ? Actions().erase(it) : std::next(it);
  });
  return action;
}

void Fill(QMenu* menu, const TMenuItem* parent) {
  // Each action is parented to the menu it is added to.
  for (int i = 0; i < parent->Count(); ++i) menu->addAction(MakeAction(parent->Items(i), menu));
}

}  // namespace

QWidget* CreateMenuBar(TComponent* component, QWidget* window) {
  auto* menu = dynamic_cast<TMainMenu*>(component);
  if (!menu) return nullptr;
  auto* bar = new QMenuBar(window);
  // Keeps the bar inside the window rather than handing it to a platform menu bar.
  bar->setNativeMenuBar(false);
  QObject::connect(bar, &QMenuBar::hovered, bar, [](QAction* a) {
    const TMenuItem* item = ItemOf(a);
    DispatchEvent([item] { SetHint(item ? item->Hint() : std::string()); });
  });
  const TMenuItem* root = menu->Items();
  for (int i = 0; i < root->Count(); ++i) bar->addAction(MakeAction(root->Items(i), bar));
  return bar;
}

namespace {

void RebuildBars(TMainMenu* menu) {
  if (!Screen) return;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    // Only forms whose MenuComponent is this menu are told that it changed.
    if (form->MenuComponent() == menu) form->MenuChanged();
  }
}

}  // namespace

void MenuItemPeerChanged(TMenuItem* item) {
  // Reapplies the item's current state to every live action made for it.
  auto range = Actions().equal_range(item);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second) ApplyItem(it->second, item);
}

void MenuItemPeerDestroyed(TMenuItem* item) {
  auto range = Actions().equal_range(item);
  // All entries are erased before any action is touched, so the destroyed handlers that run later
  // find nothing left to remove.
  std::vector<QPointer<QAction>> gone;
  for (auto it = range.first; it != range.second; ++it) gone.push_back(it->second);
  Actions().erase(item);
  for (const QPointer<QAction>& a : gone) {
    if (!a) continue;
    // Later: the action may be the one delivering the click that got here.
    a->disconnect();
    a->setProperty(kItemProp, QVariant());
    a->setVisible(false);
    if (a->menu()) a->menu()->deleteLater();
    a->deleteLater();
  }
}

void MainMenuPeerRebuild(TMainMenu* menu) {
  // The rebuild runs at once only when no menu is open and no click is being delivered; otherwise
  // it runs on a zero-delay timer.
  if (g_delivering == 0 && g_openMenus == 0) {
    RebuildBars(menu);
    return;
  }
  QTimer::singleShot(0, [menu] {
    // The menu may have gone meanwhile; only forms still naming it rebuild.
    RebuildBars(menu);
  });
}

void PopupMenuPeerOpen(TPopupMenu* menu, int x, int y) {
  PopupMenuPeerDestroyed(menu);  // one open menu per pop-up menu
  auto* qmenu = new QMenu;
  TrackMenu(qmenu);
  Fill(qmenu, menu->Items());
  OpenPopups()[menu] = qmenu;
  // Erases only the entry that still points at this QMenu, since a reopen may already have
  // replaced it.
  QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [qmenu] {
    for (auto it = OpenPopups().begin(); it != OpenPopups().end(); ++it)
      if (it->second == qmenu) {
        OpenPopups().erase(it);
        break;
      }
    qmenu->deleteLater();
  });
  // popup shows the menu and returns without waiting for it to close.
  qmenu->popup(QPoint(x, y));
}

// The entry is erased before hide, so the aboutToHide lambda that hide fires finds no entry for
// this menu.
void PopupMenuPeerDestroyed(TPopupMenu* menu) {
  auto it = OpenPopups().find(menu);
  if (it == OpenPopups().end()) return;
  QPointer<QMenu> qmenu = it->second;
  OpenPopups().erase(it);
  if (qmenu) {
    qmenu->hide();
    qmenu->deleteLater();
  }
}

// Returns null when the pop-up menu has no open QMenu.
QWidget* PopupMenuPeerWidget(const TPopupMenu* menu) {
  auto it = OpenPopups().find(menu);
  return it == OpenPopups().end() ? nullptr : it->second.data();
}
