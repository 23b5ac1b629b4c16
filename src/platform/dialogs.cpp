/*
 * Both functions fill in a message box and pass it to the application, differing in title and
 * icon; every type except mtInformation gives an error box.
 */
#include "platform/dialogs.h"

#include "platform/application.h"

void MessageDlg(const AnsiString& text, TMsgDlgType type) {
  if (type == mtInformation) {
    Application->ShowMessageBox({"Information", text, TMessageIcon::Information});
  } else {
    Application->ShowMessageBox({"Error", text, TMessageIcon::Error});
  }
}

void ShowMessage(const AnsiString& text) {
  Application->ShowMessageBox({Application->Title(), text, TMessageIcon::None});
}
