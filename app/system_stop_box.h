// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The start-up failure box when there is no application object to show a
// Qt message box: the failure came before the platform was up.
#pragma once

#include <QString>

namespace app {

// Shows `text` under `title` with a stop icon and an OK button, by the
// system's own means, and returns once the user has taken note.  On Windows
// that is a task-modal message box without an owner window, since a windowed
// program has no console; elsewhere the text goes to standard error.
void showSystemStopBox(const QString& title, const QString& text);

}  // namespace app
