#include "platform/qt/program_icon.h"

#include <QDir>
#include <QtGlobal>

// Outside any namespace: the macro declares the resource's initialiser where it stands.
static void LoadIconResource() { Q_INIT_RESOURCE(runetab_icons); }

QIcon ProgramIcon() {
  LoadIconResource();
  QIcon icon;
  const QDir sizes(QStringLiteral(":/icons"));
  for (const QString& size : sizes.entryList(QDir::Dirs)) {
    icon.addFile(sizes.filePath(size + QStringLiteral("/" RUNETAB_APP_ID ".png")));
  }
  return icon;
}
