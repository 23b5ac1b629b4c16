#pragma once

#include <QIcon>

// The program's own 32 by 32 picture, for the application and its window.
QIcon ProgramIcon();
