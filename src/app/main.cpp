#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "app/command_line.h"
#include "app/display_check.h"
#include "platform/controls/forms.h"
#include "ui/about.h"
#include "ui/addword.h"
#include "ui/artwork.h"
#include "ui/form1.h"

#ifndef QUORVEL_APP_ID
#define QUORVEL_APP_ID "quorvel"
#endif

int main(int argc, char** argv) {
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  if (!CheckDisplay()) return 1;
  QApplication app(argc, argv);  // the platform's windows live on Qt's
  // Docks and task bars match the windows to the desktop entry by this name,
  // and every window without an icon of its own shows this one.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
  QIcon icon;
  int count = 0;
  const int* sizes = ProgramIconSizes(&count);
  for (int i = 0; i < count; ++i) icon.addPixmap(QPixmap::fromImage(ProgramIconAtSize(sizes[i])));
  QApplication::setWindowIcon(icon);
  EnsureApplication();
  Application->Initialize();
  Application->SetTitle("Quorvel");
  Application->SetHelpFile("C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp");
  Application->CreateForm(Form1);
  Application->CreateForm(AboutBox);
  Application->CreateForm(frmAddWord);
  Application->Run();
  return 0;
}
