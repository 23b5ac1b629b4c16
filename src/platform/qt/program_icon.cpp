#include "platform/qt/program_icon.h"

#include <QPixmap>

#include "runetab.xpm"

QIcon ProgramIcon() { return QIcon(QPixmap(runetab_xpm)); }
