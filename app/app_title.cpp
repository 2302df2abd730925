// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/app_title.h"

#include <algorithm>

namespace app {

QString applicationTitle(QStringView path) {
  // Both separators count on every system, so that a name written the
  // Windows way is read the same everywhere.
  const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  QStringView name = path.sliced(slash + 1);
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
    name.truncate(dot);
  }
  if (name.isEmpty()) {
    return {};
  }
  return name.first(1).toString() + name.sliced(1).toString().toLower();
}

}  // namespace app
