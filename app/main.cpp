/*
 * Hands the arguments to runTidewatch, whose result becomes the exit code.
 */
#include "app/startup/EntryPoint.h"

int main(int argc, char** argv) {
    return runTidewatch(argc, argv);
}
