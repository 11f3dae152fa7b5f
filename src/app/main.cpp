/*
 * Passes the command line to TidecatchMain and returns its exit code.
 */
#include "app/tidecatch_main.h"

int main(int argc, char** argv) {
  return TidecatchMain(argc, argv);
}
