#include "app/display_check.h"
#include "platform/controls/forms.h"
#include "ui/about.h"
#include "ui/addword.h"
#include "ui/artwork.h"
#include "ui/classes.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
  if (!CheckDisplay()) return 1;
  EnsureApplication();
  Application->Initialize(argc, argv);
  RegisterProgramClasses();
  Application->SetTitle("Quorvel");
  Application->Icon()->SetImage(ProgramIconImage());
  Application->SetHelpFile("C:\\Program Files\\Borland\\Quorvel\\Help Files\\Quorvelhlp.hlp");
  Application->CreateForm(Form1);
  Application->CreateForm(AboutBox);
  Application->CreateForm(frmAddWord);
  Application->Run();
  return 0;
}
