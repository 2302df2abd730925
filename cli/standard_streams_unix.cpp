// Standard input and output through POSIX reads and writes.
#include <unistd.h>

#include "standard_streams.h"

namespace cli {

void prepare_standard_streams() {}

std::ptrdiff_t read_input(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }

std::ptrdiff_t write_output(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

}  // namespace cli
