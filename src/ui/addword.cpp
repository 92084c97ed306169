#include "ui/addword.h"

#include <algorithm>
#include <cstring>

#include "game/state.h"
#include "platform/controls/comctrls.h"
#include "platform/controls/imglist.h"
#include "platform/controls/stdctrls.h"
#include "platform/core/sysutils.h"
#include "platform/core/translate.h"
#include "platform/services/dialogs.h"
#include "ui/artwork.h"
#include "ui/classes.h"

TfrmAddWord* frmAddWord = nullptr;
const char* const ListReloadedText =
    TRANSLATABLE("frmAddWord",
                 "The word list was changed outside the editor; the word shown has been reloaded.");
const char* const ListChangedNotSavedText = TRANSLATABLE(
    "frmAddWord", "The word list was changed outside the editor; the word was not saved.");

namespace {

// An empty record and a blanked word would be said as silence.
std::string SpokenWord(const std::string& word) {
  if (word.empty()) return Translate("frmAddWord", "empty");
  if (word.find_first_not_of(' ') == std::string::npos) return Translate("frmAddWord", "blank");
  return word;
}

}  // namespace

TClass TfrmAddWord::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TfrmAddWord>("TfrmAddWord", TForm::StaticClass()).Build();
  return &info;
}

TfrmAddWord::TfrmAddWord(TOwner owner) : TForm(owner), Words(Game.Words) {
  PublishField("ToolBar1", &ToolBar1);
  PublishField("tbExit", &tbExit);
  PublishField("tbSave", &tbSave);
  PublishField("tbNew", &tbNew);
  PublishField("tbDelete", &tbDelete);
  PublishField("tbPrevious", &tbPrevious);
  PublishField("tbNext", &tbNext);
  PublishField("Label1", &Label1);
  PublishField("Label2", &Label2);
  PublishField("lblQuorvelWord", &lblQuorvelWord);
  PublishField("edtAddWord", &edtAddWord);
  PublishField("ImageList1", &ImageList1);
  auto notify = [this](void (TfrmAddWord::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  PublishMethod("FormActivate", notify(&TfrmAddWord::FormActivate));
  PublishMethod("tbExitClick", notify(&TfrmAddWord::tbExitClick));
  PublishMethod("tbSaveClick", notify(&TfrmAddWord::tbSaveClick));
  PublishMethod("tbNewClick", notify(&TfrmAddWord::tbNewClick));
  PublishMethod("tbDeleteClick", notify(&TfrmAddWord::tbDeleteClick));
  PublishMethod("tbPreviousClick", notify(&TfrmAddWord::tbPreviousClick));
  PublishMethod("tbNextClick", notify(&TfrmAddWord::tbNextClick));
  PublishMethod("FormMouseWheelDown",
                TMouseWheelUpDownEvent([this](TObject* s, TShiftState sh, TPoint p, bool& h) {
                  FormMouseWheelDown(s, sh, p, h);
                }));
  PublishMethod("FormMouseWheelUp",
                TMouseWheelUpDownEvent([this](TObject* s, TShiftState sh, TPoint p, bool& h) {
                  FormMouseWheelUp(s, sh, p, h);
                }));
  PublishMethod("FormKeyDown", TKeyEvent([this](TObject* s, unsigned short& k, TShiftState sh) {
                  FormKeyDown(s, k, sh);
                }));
  RegisterProgramClasses();
  InitializeForm("AddWord.layout");
}

TfrmAddWord::~TfrmAddWord() {
  if (frmAddWord == this) frmAddWord = nullptr;
}

void TfrmAddWord::Loaded() {
  TForm::Loaded();
  // Exit, Save, New, Delete, Previous, Next; the last two are spares.
  for (const QImage& picture :
       {StopSignImage(), FloppyDiskImage(), BlankPageImage(), BlackCrossImage(), LeftArrowImage(),
        RightArrowImage(), OpenBookImage(), CheckMarkGlyph()})
    ImageList1->AddImage(picture);
  // The word file holds Windows-1252: a character it lacks is refused as it is
  // typed, never saved as "?".
  edtAddWord->SetCharFilter(AnsiHasChar);
  // The tool buttons take no focus: their keys are told with the word box.
  edtAddWord->SetAccessibleDescription(
      Translate("frmAddWord",
                "Page Down, Page Up: next, previous word. Ctrl+S: save. Ctrl+N: new word. "
                "Ctrl+D: blank the word. Ctrl+Q: save and close. Escape: close without saving."));
}

void TfrmAddWord::AnnounceClose() {
  // Heard in the main window, once it has the focus back.
  TCustomForm* main = Application->MainForm();
  if (!main) return;
  const std::string text = edtAddWord->Text();
  if (newRecord_)
    main->Announce(Translate("frmAddWord", "Closed without saving: no new word was added."));
  else if (text == AnsiToUtf8(Words.WordBufferText()))
    main->Announce(Translate("frmAddWord", "Word list editor closed."));
  else
    main->Announce(FormatText(
        Translate("frmAddWord", "Closed without saving: word %1 keeps %2."),
        {std::to_string(EditorPosition), SpokenWord(AnsiToUtf8(Words.WordBufferText()))}));
}

void TfrmAddWord::AnnounceWord(const char* news) {
  Announce(FormatText(Translate("frmAddWord", news),
                      {std::to_string(EditorPosition), SpokenWord(edtAddWord->Text())}));
}

void TfrmAddWord::SaveEditedWord() {
  // A list opened for reading only is never written; Exit just closes.
  if (Words.WordFile.ReadOnly()) return;
  // Converted before the cut at 14, so the cut counts characters, not bytes.
  Words.SetWordBufferText(Utf8ToAnsi(edtAddWord->Text()));
  if (newRecord_) {
    // Added where the list ends now, which another program may have moved
    // since New; on an empty list one past it, where New always put it.
    EditorPosition = static_cast<int32_t>(std::max<int64_t>(FileSize(Words.WordFile), 1));
    Seek(Words.WordFile, EditorPosition);
  }
  Write(Words.WordFile, &Words.WordBuffer);
  newRecord_ = false;
}

void TfrmAddWord::ShowEditedWord() {
  edtAddWord->SetText(AnsiToUtf8(Words.WordBufferText()));
  Label2->SetCaption(std::to_string(EditorPosition));
}

void TfrmAddWord::ClearWordEdit() {
  edtAddWord->SetText("");
}

void TfrmAddWord::FormActivate(TObject*) {
  newRecord_ = false;
  ClearWordEdit();
  EditorPosition = 0;
  ShowReadOnly(Words.ReopenWordFile());
  if (Eof(Words.WordFile)) {
    Announce(Translate("frmAddWord", "The word list is empty."));
    return;
  }
  Read(Words.WordFile, &Words.WordBuffer);
  Seek(Words.WordFile, EditorPosition);
  ShowEditedWord();
  AnnounceWord(TRANSLATABLE("frmAddWord", "Word %1: %2"));
}

void TfrmAddWord::tbPreviousClick(TObject*) {
  newRecord_ = false;
  if (EditorPosition - 1 < 0) {
    EditorPosition = 0;
    Seek(Words.WordFile, 0);
    ShowMessage(Translate("frmAddWord", "This is the beginning of the file"));
    return;
  }
  --EditorPosition;
  Seek(Words.WordFile, EditorPosition);
  Read(Words.WordFile, &Words.WordBuffer);
  Seek(Words.WordFile, EditorPosition);
  ShowEditedWord();
  AnnounceWord(TRANSLATABLE("frmAddWord", "Word %1: %2"));
}

void TfrmAddWord::tbNextClick(TObject*) {
  newRecord_ = false;
  ++EditorPosition;
  Seek(Words.WordFile, EditorPosition);
  if (Eof(Words.WordFile)) {
    --EditorPosition;
    Seek(Words.WordFile, EditorPosition);
    ShowMessage(Translate("frmAddWord", "This is the end of the file"));
    return;
  }
  Read(Words.WordFile, &Words.WordBuffer);
  Seek(Words.WordFile, EditorPosition);
  ShowEditedWord();
  AnnounceWord(TRANSLATABLE("frmAddWord", "Word %1: %2"));
}

void TfrmAddWord::ShowReadOnly(int because) {
  const bool readOnly = because != 0;
  edtAddWord->SetReadOnly(readOnly);
  for (TToolButton* writes : {tbSave, tbNew, tbDelete}) writes->SetEnabled(!readOnly);
  if (!readOnly || toldReadOnly_) return;
  // Once a run: the window is activated again when the box closes.
  toldReadOnly_ = true;
  ShowMessage(
      FormatText(Translate("frmAddWord",
                           "The word list \"%1\" cannot be changed: %2.\n\nIts words can be "
                           "read here, but nothing is saved."),
                 {Words.WordFilePath, std::strerror(because)}));
}

void TfrmAddWord::tbSaveClick(TObject*) {
  try {
    SaveEditedWord();
  } catch (const EInOutError& e) {
    if (e.ErrorCode != ioFileReplaced) throw;
    // A list put in place since the record was shown (an import): the word
    // typed over the old one would land in a file nobody reads any more.
    ReloadShownWord();
    throw EInOutError(Translate("frmAddWord", ListReloadedText), ioFileReplaced);
  }
  Seek(Words.WordFile, EditorPosition);
  ShowEditedWord();
  AnnounceWord(TRANSLATABLE("frmAddWord", "Word %1 saved: %2"));
}

void TfrmAddWord::ReloadShownWord() {
  newRecord_ = false;
  const int64_t records = FileSize(Words.WordFile);  // takes up the list now at the path
  if (records == 0) {
    EditorPosition = 0;
    Seek(Words.WordFile, 0);
    ClearWordEdit();
    Label2->SetCaption("0");
    return;
  }
  if (EditorPosition >= records) EditorPosition = static_cast<int32_t>(records - 1);
  Seek(Words.WordFile, EditorPosition);
  Read(Words.WordFile, &Words.WordBuffer);
  Seek(Words.WordFile, EditorPosition);
  ShowEditedWord();
}

void TfrmAddWord::tbNewClick(TObject*) {
  // Always moves on at least one record, to the first number at or past the
  // end; the number shown stays as it was. One step, then straight to the end:
  // checking the end record by record takes seconds on a long list. A second
  // New stays where the first one went.
  if (!newRecord_) {
    ++EditorPosition;
    Seek(Words.WordFile, EditorPosition);
    if (!Eof(Words.WordFile)) {
      EditorPosition = static_cast<int32_t>(FileSize(Words.WordFile));
      Seek(Words.WordFile, EditorPosition);
    }
  }
  ClearWordEdit();
  // The new record is written by Save or Exit, with its word: a blank one
  // written now would stay in the list, to be dealt as a game, whenever that
  // save is refused (the list in use, or replaced by an import meanwhile).
  newRecord_ = true;
  AnnounceWord(TRANSLATABLE("frmAddWord", "New word %1, empty: type it and save it."));
}

void TfrmAddWord::tbDeleteClick(TObject*) {
  // Only blanks the box; Save or Exit writes the blank.
  edtAddWord->SetText(" ");
  edtAddWord->SetFocus();
  AnnounceWord(TRANSLATABLE("frmAddWord", "Word %1 blanked; save to keep the blank."));
}

void TfrmAddWord::tbExitClick(TObject*) {
  // Exit closes the editor whatever the file does; what could not be
  // written is said in the box that follows.
  bool replaced = false;
  try {
    SaveEditedWord();
  } catch (const EInOutError& e) {
    if (e.ErrorCode != ioFileReplaced) {
      Close();
      throw;
    }
    replaced = true;
  } catch (...) {
    Close();
    throw;
  }
  Close();
  if (replaced) {
    FileSize(Words.WordFile);  // takes up the new list, or says why it cannot
    throw EInOutError(Translate("frmAddWord", ListChangedNotSavedText), ioFileReplaced);
  }
}

void TfrmAddWord::SaveBeforeTheEnd() {
  // After New nothing is written until a word is typed: a blank record would
  // stay in the list.
  if (newRecord_) {
    if (!edtAddWord->Text().empty()) SaveEditedWord();
    return;
  }
  // The buffer holds the record shown (or nothing, on an empty list).
  WordRecord typed = Words.WordBuffer;
  SetRecordText(typed, Utf8ToAnsi(edtAddWord->Text()));
  if (RecordText(typed) == Words.WordBufferText()) return;
  SaveEditedWord();
}

void TfrmAddWord::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
  tbNext->Click();
}

void TfrmAddWord::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
  tbPrevious->Click();
}

void TfrmAddWord::FormKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
  const TShiftState mods = Shift & (ssShift | ssAlt | ssCtrl);
  TToolButton* button = nullptr;
  if (mods == ssCtrl) {
    switch (Key) {
      case 'S':
        button = tbSave;
        break;
      case 'N':
        button = tbNew;
        break;
      case 'D':
        button = tbDelete;
        break;
      case 'Q':
        button = tbExit;
        break;
      default:
        break;
    }
  } else if (mods == 0) {
    switch (Key) {
      case VK_PRIOR:
        button = tbPrevious;
        break;
      case VK_NEXT:
        button = tbNext;
        break;
      case VK_ESCAPE:
        Key = 0;
        AnnounceClose();
        Perform(WM_CLOSE, 0, 0);
        return;
      default:
        break;
    }
  }
  if (!button) return;
  Key = 0;
  // A command turned off (a list that can only be read) is off for its key too.
  if (button->Enabled()) button->Click();
}
