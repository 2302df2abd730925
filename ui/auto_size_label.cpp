// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/auto_size_label.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "ui/label_accessibility.h"

namespace {

constexpr int kCaptionFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;

}  // namespace

AutoSizeLabel::AutoSizeLabel(QWidget* parent) : QWidget(parent) {
  ui::installLabelAccessibility();
  setFocusPolicy(Qt::NoFocus);
  fitToCaption();
}

void AutoSizeLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  fitToCaption();
  update();
  // A screen reader reads the label by its name, which is the caption: the
  // new caption, such as a message in the message line, is told as a new
  // name.
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

QSize AutoSizeLabel::sizeHint() const {
  // An empty caption is as wide as one blank and one line high.
  const QString measured = text_.isEmpty() ? QStringLiteral(" ") : text_;
  const QFontMetrics metrics(font());
  return {metrics.size(kCaptionFlags, measured).width(), metrics.height()};
}

QSize AutoSizeLabel::minimumSizeHint() const { return sizeHint(); }

void AutoSizeLabel::fitToCaption() { resize(sizeHint()); }

void AutoSizeLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(backgroundRole()));
  painter.setPen(palette().color(foregroundRole()));
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | kCaptionFlags, text_);
}

void AutoSizeLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) fitToCaption();
  QWidget::changeEvent(event);
}
