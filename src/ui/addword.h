#pragma once
// The word list editor: pages through the word file record by record on the
// game's own open handle and buffer, rewrites, blanks and appends words.

#include <cstdint>

#include "game/wordfile.h"
#include "platform/controls/forms.h"

class TToolBar;
class TToolButton;
class TImageList;
class TLabel;
class TEdit;

// What Save and Exit say when the list was replaced from outside since the
// record was shown: nothing is written.
extern const char* const ListReloadedText;
extern const char* const ListChangedNotSavedText;

class TfrmAddWord : public TForm {
  QV_DECLARE_CLASS(TfrmAddWord)
  explicit TfrmAddWord(TOwner owner);
  ~TfrmAddWord() override;

  TToolBar* ToolBar1 = nullptr;
  TToolButton* tbExit = nullptr;
  TToolButton* tbSave = nullptr;
  TToolButton* tbNew = nullptr;
  TToolButton* tbDelete = nullptr;
  TToolButton* tbPrevious = nullptr;
  TToolButton* tbNext = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* lblQuorvelWord = nullptr;
  TEdit* edtAddWord = nullptr;
  TImageList* ImageList1 = nullptr;

  // The record the editor shows. Between commands the word file's position
  // equals it, so a write lands on the record shown.
  int32_t EditorPosition = 0;
  // The game's word list: the editor reads and writes through its one open
  // handle and one record buffer.
  WordList& Words;

  void FormActivate(TObject* Sender);
  void tbExitClick(TObject* Sender);
  void tbSaveClick(TObject* Sender);
  void tbNewClick(TObject* Sender);
  void tbDeleteClick(TObject* Sender);
  void tbPreviousClick(TObject* Sender);
  void tbNextClick(TObject* Sender);
  void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  // The tool bar by keyboard (its hints name the keys); Escape closes the
  // window as its close box does.
  void FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);

  // Writes the edit box's text (cut to 14 characters) as the record at the
  // word file's position; after New, at the end of the list.
  void SaveEditedWord();
  // Shows the buffer's word and the record number.
  void ShowEditedWord();
  void ClearWordEdit();
  // Shows the record at EditorPosition again from the list now at the path;
  // its last record when that list is shorter.
  void ReloadShownWord();
  // Says news ("%1" the record's number, "%2" the word in the box).
  void AnnounceWord(const char* news);
  // Tells the main window what Escape did with the word in the box.
  void AnnounceClose();
  // The program is being ended from outside while the editor is open: the
  // word typed over the one shown is written as Exit would write it; nothing
  // is written when the box still holds the word shown.
  void SaveBeforeTheEnd();
  // A list opened for reading only (because: why it could not be written, 0
  // when it could) is shown without the commands that write; the player is
  // told why once.
  void ShowReadOnly(int because);

  void Loaded() override;

 private:
  bool newRecord_ = false;  // New has moved past the end; nothing written yet
  bool toldReadOnly_ = false;
};

extern TfrmAddWord* frmAddWord;
