// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Helpers shared by the window's tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <memory>

#include "ui/tform1.h"

namespace form_test {

// The resolution the window was designed at: nothing is scaled there.
inline constexpr double kDesignDpi = 120.0;

// A window laid out for the given resolution, not shown.
std::unique_ptr<TForm1> makeForm(double dpi = kDesignDpi);

// A window shown and active, so that it has the focus and is painted.
// Returns nullptr (after a failed QVERIFY-style message) when the platform
// did not show it.
std::unique_ptr<TForm1> makeShownForm(double dpi = kDesignDpi);

// The program's own form description.
QByteArray storedDescription();

// The description with `from` replaced by `to` (which must occur), written
// to a temporary file that lives as long as the returned object.
std::unique_ptr<QTemporaryFile> editedDescription(const QByteArray& from, const QByteArray& to);

}  // namespace form_test
