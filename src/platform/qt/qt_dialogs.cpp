#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/services/apphooks.h"
#include "platform/services/sound.h"

namespace {

struct ButtonMap {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Standard;
  int Result;
};

// mbAll has no standard Qt button; it gets its own below.
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},
};

QMessageBox::Icon IconFor(TMsgDlgType kind) {
  switch (kind) {
    case mtWarning:
      return QMessageBox::Warning;
    case mtError:
      return QMessageBox::Critical;
    case mtInformation:
      return QMessageBox::Information;
    case mtConfirmation:
      return QMessageBox::Question;
    case mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

// The box's icon tells the kind of message; a screen reader says it in words.
void NameIcon(QMessageBox* box, TMsgDlgType kind) {
  const char* name = nullptr;
  switch (kind) {
    case mtWarning:
      name = "Warning";
      break;
    case mtError:
      name = "Error";
      break;
    case mtInformation:
      name = "Information";
      break;
    case mtConfirmation:
      name = "Question";
      break;
    case mtCustom:
      return;
  }
  for (QLabel* label : box->findChildren<QLabel*>())
    if (!label->pixmap().isNull()) label->setAccessibleName(QString::fromLatin1(name));
}

// Parented to the window it belongs to, so that it stays above that window
// and lifts no other one over it.
QWidget* OwnerWindow() {
  const AppHooks& hooks = GetAppHooks();
  return hooks.BoxOwnerWidget ? static_cast<QWidget*>(hooks.BoxOwnerWidget()) : nullptr;
}

// A window manager shortens a title that does not fit beside its icon and
// buttons ("Infor... tion"); the box grows to leave the title that room. Qt's
// own allowance for the title is too small for it.
void KeepTitleVisible(QMessageBox* box) {
  constexpr int kFrameRoom = 140;  // a caption's icon and its three buttons
  QFont titleFont = box->font();
  titleFont.setBold(true);  // window managers draw titles bold
  const int width = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + kFrameRoom;
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

class QtDialogs : public IDialogService {
 public:
  int Show(const DialogRequest& request) override {
    QPointer<QMessageBox> box = new QMessageBox(OwnerWindow());
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowModality(Qt::ApplicationModal);
    box->setIcon(IconFor(request.Kind));
    box->setWindowTitle(QString::fromStdString(request.Caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(request.Text));
    NameIcon(box, request.Kind);
    KeepTitleVisible(box);

    TMsgDlgButtons buttons = request.Buttons.Empty() ? TMsgDlgButtons{mbOK} : request.Buttons;
    QAbstractButton* allButton = nullptr;
    for (const ButtonMap& m : kButtons)
      if (buttons.Contains(m.Button)) box->addButton(m.Standard);
    if (buttons.Contains(mbAll))
      allButton = box->addButton(QMessageBox::tr("&All"), QMessageBox::AcceptRole);

    box->exec();
    // The box may have gone with its parent while its loop ran.
    if (!box) return mrCancel;
    QAbstractButton* clicked = box->clickedButton();
    int result = mrCancel;
    if (clicked && clicked == allButton) {
      result = mrAll;
    } else {
      QMessageBox::StandardButton standard = box->standardButton(clicked);
      for (const ButtonMap& m : kButtons)
        if (m.Standard == standard) result = m.Result;
    }
    delete box.data();
    return result;
  }

  // The desktop's bell goes through the sound service, as every other sound
  // does; the X bell only where no sound service answers.
  void Beep(unsigned type) override {
    if (!PlaySoundA(MessageBeepSound(type), nullptr, SND_ALIAS | SND_ASYNC | SND_MESSAGEBEEP))
      QApplication::beep();
  }
};

}  // namespace

IDialogService& QtDialogService() {
  static QtDialogs service;
  return service;
}
