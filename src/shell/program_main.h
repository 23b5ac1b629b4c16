#pragma once

// The program from its start to its end. main() only calls it, so the program's code can be a library of its own
// beside a small executable.
int RunetabMain(char** argv);
