/*
 * Passes the arguments to runCommandLine and returns its exit status.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return curbside::runCommandLine(argc, argv); }
