// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Reads a form description into an existing window object.
#pragma once

#include <QUiLoader>

namespace ui {

// The description's top-level widget is not created but filled in: the first
// widget asked for without a parent is the given root, which so receives the
// stored properties and becomes the receiver of the stored connections.  The
// controls of the window's own classes are created here; the rest as usual.
class FormLoader : public QUiLoader {
  Q_OBJECT

 public:
  explicit FormLoader(QWidget& root, QObject* parent = nullptr);

  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override;

 private:
  QWidget& root_;
  bool rootGiven_ = false;
};

}  // namespace ui
