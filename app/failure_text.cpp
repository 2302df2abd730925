// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "app/failure_text.h"

#include <new>
#include <stdexcept>

#include "ui/eresnotfound.h"

namespace app {

FailureInfo describeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return {QStringLiteral("EOutOfMemory"), QStringLiteral("Out of memory")};
  } catch (const EResNotFound& e) {
    return {QStringLiteral("EResNotFound"), QString::fromUtf8(e.what())};
  } catch (const std::exception& e) {
    return {QStringLiteral("Exception"), QString::fromUtf8(e.what())};
  } catch (...) {
    return {QStringLiteral("Exception"), QString()};
  }
}

QString withEventLoopFullStop(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') {
    return message + u'.';
  }
  return message;
}

QString withStartupFullStop(const QString& message) {
  if (!message.isEmpty() && !message.endsWith(u'.')) {
    return message + u'.';
  }
  return message;
}

QString startupFailureTitle() { return QStringLiteral("Application Error"); }

QString startupFailureText(const FailureInfo& failure, const QString& moduleName,
                           std::uintptr_t offset) {
  const QString address =
      QStringLiteral("%1").arg(static_cast<qulonglong>(offset), 8, 16, QChar(u'0')).toUpper();
  return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4\r\n")
      .arg(failure.className, moduleName, address, withStartupFullStop(failure.message));
}

}  // namespace app
