// Prints the number of processors that the batch tool would use.
#include <cstdio>

#include "cli/processors.h"

int main() {
  std::printf("%u\n", cli::usable_processors());
  return 0;
}
