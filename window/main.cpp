/*
 * Hands the form's program start to the runtime and returns its result.
 */
#include "app/runtime.h"
#include "program_start.h"

int main(int argc, char** argv) { return rt::application_main(argc, argv, form::program_start()); }
