// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A hidden child of the window that Qt's accessibility shows as a
// notification of the last text told.
#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// A widget that is never shown and takes no room: assistive technology
// sees it as a notification whose name is the last text told, and each
// tell() as the notification coming up, which screen readers speak at once
// wherever the focus is (Orca speaks a notification when it shows; it
// speaks no change of a label's name, nor text put into a box that does not
// have the focus).
class HiddenNotification final : public QWidget {
  Q_OBJECT

 public:
  explicit HiddenNotification(QWidget* parent);

  [[nodiscard]] QString text() const { return text_; }
  // Tells the text, also when it is the one told last.
  void tell(const QString& text);

 private:
  QString text_;
};

}  // namespace ui
