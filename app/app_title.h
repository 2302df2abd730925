// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The application title: the name that the taskbar entry and the event
// loop's error box show, made from the program's own file name.
#pragma once

#include <QString>
#include <QStringView>

namespace app {

// The title for the program file at `path`:
//   1. only what follows the last path separator, "/" or "\", is kept;
//   2. the name is cut at its first ".", so that "CALC.V2.EXE" keeps "CALC";
//   3. every character from the second one on is turned into lower case,
//      the first is left as it is.
// "MyTool.exe" gives "Mytool", "/usr/bin/factorizer" gives "Factorizer".
[[nodiscard]] QString applicationTitle(QStringView path);

}  // namespace app
