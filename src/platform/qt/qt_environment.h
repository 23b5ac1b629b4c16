#pragma once

// Chooses the Qt platform before the application object exists.
void PrepareQtEnvironment();
