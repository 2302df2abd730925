// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The scrolling client area of the window.
#pragma once

#include <QScrollArea>

namespace ui {

// Holds the controls' client widget: as large as the viewport, and scroll
// bars when the viewport is smaller than the controls need.  It takes no
// focus and no keys: the keys that no control takes do nothing, they
// neither scroll the window nor close it.
class ClientArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit ClientArea(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
