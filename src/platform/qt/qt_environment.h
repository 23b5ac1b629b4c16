#pragma once

// Chooses the Qt platform before the application object exists.
void PrepareQtEnvironment();

// Whether the application runs on an X11 display; known once it exists.
bool RunsOnX11();
