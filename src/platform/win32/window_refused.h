#pragma once

// The system refused a window the program cannot do without (its memory for windows is used up). Windows are made
// at the form's first show, before anything of the user's has changed: the program says so in the system's box and
// ends with exit code 1.
[[noreturn]] void EndForWindowRefused();
