#include <QGuiApplication>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/identity.h"
#include "app/languages.h"
#include "platform/controls/forms.h"
#include "platform/core/identity.h"
#include "ui/about.h"
#include "ui/addword.h"
#include "ui/artwork.h"
#include "ui/classes.h"
#include "ui/form1.h"

#ifndef QUORVEL_APP_ID
#define QUORVEL_APP_ID "quorvel"
#endif

int main(int argc, char** argv) {
  InstallQuorvelIdentity();
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  if (!CheckDisplay(argc, argv)) return 1;
  // Docks and task bars match the windows to the desktop entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
  EnsureApplication();
  Application->Initialize(argc, argv);
  InstallProgramTranslations();
  RegisterProgramClasses();
  Application->SetTitle(QuorvelIdentity().Title);
  Application->Icon()->SetImage(ProgramIconImage());
  Application->SetHelpFile("C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp");
  Application->CreateForm(Form1);
  Application->CreateForm(AboutBox);
  Application->CreateForm(frmAddWord);
  Application->Run();
  // 0 after a close by the player; otherwise what ended the program
  // (platform/qt/qt_session.h).
  return Application->ExitStatus();
}
