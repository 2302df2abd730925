// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The window's own position and size as the form description stores them.
#pragma once

#include <QByteArray>
#include <QRect>

namespace ui {

// The geometry property of the description's top-level widget: the
// window's outer position and size, frame and title bar included.
// QUiLoader applies only the size of a top-level geometry and drops the
// position, so the window reads the whole rectangle here.  Throws
// std::runtime_error when the description stores none.
QRect storedWindowGeometry(const QByteArray& description);

}  // namespace ui
