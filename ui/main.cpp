// fendu: the graduation-table calculator. The program is its one window; the command line only
// tells how to start it and which version it is.
#include "startup.h"

int main(int argc, char* argv[]) { return fendu::ui::RunProgram(argc, argv); }
