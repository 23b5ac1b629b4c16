/*
 * Passes the arguments on and returns RunetabMain's result as exit code.
 */
#include "shell/program_main.h"

int main(int, char** argv) { return RunetabMain(argv); }
