// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// How assistive technology sees a label of the window: as static text whose
// name is its caption as drawn.
#pragma once

#include <QString>

namespace ui {

// The caption as read out: an "&" that marks an accelerator is dropped,
// "&&" is one "&".
[[nodiscard]] QString captionAsRead(const QString& caption);

// Makes Qt's accessibility interface show every AutoSizeLabel as static
// text named after its caption.  Done once per process, before the first
// label is asked for its interface; further calls do nothing.
void installLabelAccessibility();

}  // namespace ui
