/*
 * Passes the command line and program_start to the runtime's start-up.
 */
#include "app/runtime.h"

int program_start();

int main(int argc, char** argv) { return rt::application_main(argc, argv, program_start); }
