// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/client_area.h"

#include <QKeyEvent>

namespace ui {

ClientArea::ClientArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
}

void ClientArea::keyPressEvent(QKeyEvent* event) { event->ignore(); }

}  // namespace ui
