/*
 * Declares the About form: control fields that each start null until the layout binds them, the OK
 * handler, and the Loaded override that sets the pictures.
 */
#pragma once
// The About box: product name, version, rights notice and web address.

#include "platform/controls/forms.h"

class TPanel;
class TImage;
class TLabel;
class TBevel;
class TBitBtn;

class TAboutBox : public TForm {
  QV_DECLARE_CLASS(TAboutBox)
  explicit TAboutBox(TOwner owner);
  ~TAboutBox() override;

  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* Version = nullptr;
  TLabel* Copyright = nullptr;
  TLabel* Questions = nullptr;
  TBitBtn* cmdOK = nullptr;

  void cmdOKClick(TObject* Sender);
  void Loaded() override;
};

// The shared instance; its destructor resets this to null.
extern TAboutBox* AboutBox;
