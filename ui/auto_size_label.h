// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// A one-line label that always has the size of its caption.
#pragma once

#include <QString>
#include <QWidget>

// The label takes the size of its caption, measured in its font as one line
// with tabs expanded and "&" as an accelerator mark, whenever its caption or
// its font changes; an empty caption is measured as one blank.  Its left and
// top edges stay where they are.  It is opaque: it fills its whole rectangle
// with its background colour before it draws the text.  Assistive
// technology sees it as static text named after its caption, and hears of
// every change of the caption as a change of that name.
class AutoSizeLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)

 public:
  explicit AutoSizeLabel(QWidget* parent = nullptr);

  [[nodiscard]] QString text() const { return text_; }
  // A caption equal to the current one changes nothing: no resize, no
  // repaint, no news for assistive technology.
  void setText(const QString& text);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  // Takes the size of the caption now (also done on every change).
  void fitToCaption();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString text_;
};
