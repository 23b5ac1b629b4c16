#pragma once

#include <QIcon>

// The program's picture in every size it is drawn in, for the application and its window.
QIcon ProgramIcon();
