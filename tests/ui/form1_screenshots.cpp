// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Writes pictures of the main window for review: at start, and after 360
// has been factored.  The pictures are taken from the window's own widgets.
//
//   form1_screenshots DIRECTORY [DPI]
//
// DPI is the screen resolution that the layout is fitted to; by default that
// of the screen.  Each control's place and size are printed as well.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <exception>
#include <string>

#include "ui/auto_size_label.h"
#include "ui/edit_box.h"
#include "ui/push_button.h"
#include "ui/tform1.h"

namespace {

void printControls(const TForm1& form) {
  const QList<QWidget*> controls{form.Label1, form.Label2, form.Label3, form.Label4,
                                 form.Edit1,  form.Edit2,  form.Button1};
  const QRect frame = form.frameGeometry();
  std::printf("%-8s %4d %4d %4d x %-4d (outside)\n", "Form1", frame.x(), frame.y(), frame.width(),
              frame.height());
  for (const QWidget* control : controls) {
    const QRect place = control->geometry();
    std::printf("%-8s %4d %4d %4d x %-4d font %d px %s\n", qPrintable(control->objectName()),
                place.x(), place.y(), place.width(), place.height(),
                control->fontInfo().pixelSize(), qPrintable(control->fontInfo().family()));
  }
}

bool save(TForm1& form, const QDir& directory, const QString& name) {
  const QString path = directory.filePath(name);
  if (!form.grab().save(path)) {
    static_cast<void>(std::fprintf(stderr, "cannot write %s\n", qPrintable(path)));
    return false;
  }
  std::printf("wrote %s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
      static_cast<void>(std::fprintf(stderr, "usage: form1_screenshots DIRECTORY [DPI]\n"));
      return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral("."))) {
      static_cast<void>(std::fprintf(stderr, "cannot make %s\n", argv[1]));
      return 1;
    }
    TForm1Options options;
    QString suffix;
    if (argc == 3) {
      options.logicalDpi = std::stod(argv[2]);
      suffix = QStringLiteral("-%1dpi").arg(QString::fromLocal8Bit(argv[2]));
    }

    TForm1 form(options);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
      static_cast<void>(std::fprintf(stderr, "the window was not shown\n"));
      return 1;
    }
    printControls(form);
    bool ok = save(form, directory, QStringLiteral("form1-start%1.png").arg(suffix));

    // As a user would: type 360 over the selected "1" and click the button.
    QTest::keyClicks(form.Edit1, QStringLiteral("360"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QApplication::processEvents();
    printControls(form);
    ok = save(form, directory, QStringLiteral("form1-360%1.png").arg(suffix)) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    static_cast<void>(std::fprintf(stderr, "%s\n", error.what()));
    return 1;
  }
}
