#include "app/system_stop_box.h"

#include <cstdio>

namespace app {

void showSystemStopBox(const QString& title, const QString& text) {
  std::fprintf(stderr, "%s: %s", qPrintable(title), qPrintable(text));
}

}  // namespace app
