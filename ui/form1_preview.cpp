// Opens the main window alone, without the application's start-up, for
// trying the window out.
#include <QApplication>

#include <cstdio>
#include <exception>

#include "ui/tform1.h"

int main(int argc, char* argv[]) {
  try {
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
