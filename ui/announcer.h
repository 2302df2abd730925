// Tells assistive technology a short text, such as the outcome of a run,
// without moving the focus.
#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// A widget that is never shown and takes no room: assistive technology
// sees it as a notification whose name is the last text announced, and
// each announce() as the notification coming up, which screen readers speak
// at once wherever the focus is (Orca speaks a notification when it shows;
// it speaks no change of a label's name, nor text put into a box that does
// not have the focus).
class Announcer final : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  [[nodiscard]] QString text() const { return text_; }
  // Tells the text, also when it is the one told last.
  void announce(const QString& text);

 private:
  QString text_;
};

}  // namespace ui
