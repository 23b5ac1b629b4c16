#pragma once

// Screen readers take our radio buttons for radio buttons and the form for a window, although Qt would see a
// plain check-state button and a plain widget.
void InstallAccessibleRoles();
