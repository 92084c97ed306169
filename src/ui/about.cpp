/*
 * Builds the About window from its layout, binding each named control to a field and the OK
 * handler to its name, then sets its pictures in Loaded. Loaded uses ProgramIcon and cmdOK, so it
 * relies on the layout having set those fields.
 */
#include "ui/about.h"

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/stdctrls.h"
#include "ui/artwork.h"
#include "ui/classes.h"

TAboutBox* AboutBox = nullptr;

TClass TAboutBox::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TAboutBox>("TAboutBox", TForm::StaticClass()).Build();
  return &info;
}

TAboutBox::TAboutBox(TOwner owner) : TForm(owner) {
  PublishField("Panel1", &Panel1);
  PublishField("ProgramIcon", &ProgramIcon);
  PublishField("ProductName", &ProductName);
  PublishField("Bevel1", &Bevel1);
  PublishField("Version", &Version);
  PublishField("Copyright", &Copyright);
  PublishField("Questions", &Questions);
  PublishField("cmdOK", &cmdOK);
  PublishMethod("cmdOKClick", TNotifyEvent([this](TObject* s) { cmdOKClick(s); }));
  // Registered before InitializeForm reads the layout, so the class names it uses can be found.
  RegisterProgramClasses();
  InitializeForm("AboutBox.layout");
}

TAboutBox::~TAboutBox() {
  // Cleared only while the global still points here, so another instance stays reachable.
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::Loaded() {
  TForm::Loaded();
  Icon()->SetImage(ProgramIconImage());
  ProgramIcon->Picture()->Bitmap()->SetImage(ProgramIconImage());
  cmdOK->Glyph()->SetImage(CheckMarkGlyph());
}

void TAboutBox::cmdOKClick(TObject*) {
  Close();
}
