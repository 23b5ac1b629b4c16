#include "platform/dialogs.h"

#include "platform/application.h"

void MessageDlg(const AnsiString& text, TMsgDlgType type) {
  if (type == mtInformation) {
    Application->Backend().ShowMessageBox({"Information", text, TMessageIcon::Information});
  } else {
    Application->Backend().ShowMessageBox({"Error", text, TMessageIcon::Error});
  }
}

void ShowMessage(const AnsiString& text) {
  Application->Backend().ShowMessageBox({Application->Title(), text, TMessageIcon::None});
}
