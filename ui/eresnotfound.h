// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The error of a window whose form description is missing from the
// program's resources.
#pragma once

#include <stdexcept>
#include <string>

// Thrown by the TForm1 constructor; no window is made.  what() is
// "Resource TForm1 not found", after the class whose description is missing.
class EResNotFound : public std::runtime_error {
 public:
  explicit EResNotFound(const std::string& className)
      : std::runtime_error("Resource " + className + " not found") {}
};
