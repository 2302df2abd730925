// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The texts of the two error boxes: the event loop's, and the one of a
// failure while the program starts or ends.
#pragma once

#include <QString>

#include <cstdint>
#include <exception>

namespace app {

// A failure as the boxes name it: its class, such as "EResNotFound" or
// "EOutOfMemory", and its message.
struct FailureInfo {
  QString className;
  QString message;
};

// Names the failure held by `failure`.  A std::bad_alloc is "EOutOfMemory",
// "Out of memory"; an EResNotFound keeps its class name; any other
// std::exception is an "Exception" with its what(); anything else is an
// "Exception" without a message.
[[nodiscard]] FailureInfo describeFailure(const std::exception_ptr& failure);

// The event loop's box: the message with "." added when it is not empty and
// its last character's code is above that of the full stop (0x2E), so that
// a letter or a digit gets one and ".", "!", ")" or "," get none.
[[nodiscard]] QString withEventLoopFullStop(const QString& message);

// The start-up box: the message with "." added when it is not empty and does
// not already end in ".".
[[nodiscard]] QString withStartupFullStop(const QString& message);

// The title of the start-up box.
[[nodiscard]] QString startupFailureTitle();

// The text of the start-up box, after the format
// "Exception %s in module %s at %p.\r\n%s%s\r\n": the failure's class, the
// file name of the module, the offset of the failing code in it as at least
// 8 upper-case hexadecimal digits, and the message with its full stop.
[[nodiscard]] QString startupFailureText(const FailureInfo& failure, const QString& moduleName,
                                         std::uintptr_t offset);

}  // namespace app
