// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "tests/ui/form_helpers.h"

#include <QFile>
#include <QTest>

#include <stdexcept>

namespace form_test {

std::unique_ptr<TForm1> makeForm(double dpi) {
  TForm1Options options;
  options.logicalDpi = dpi;
  return std::make_unique<TForm1>(options);
}

std::unique_ptr<TForm1> makeShownForm(double dpi) {
  auto form = makeForm(dpi);
  form->show();
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
  return form;
}

QByteArray storedDescription() {
  QFile file(QStringLiteral(":/TFORM1"));
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("no form description in the resources");
  return file.readAll();
}

std::unique_ptr<QTemporaryFile> editedDescription(const QByteArray& from, const QByteArray& to) {
  QByteArray text = storedDescription();
  if (!text.contains(from))
    throw std::runtime_error("the description has no " + from.toStdString());
  text.replace(from, to);
  auto file = std::make_unique<QTemporaryFile>();
  if (!file->open() || file->write(text) != text.size() || !file->flush()) {
    throw std::runtime_error("cannot write a temporary description");
  }
  return file;
}

}  // namespace form_test
