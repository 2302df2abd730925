// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The start-up failure box that Windows shows when Qt is not up: a message
// box of its own with the title, the text and an OK button, which returns
// once OK is pressed.  A second thread plays the user.
#include <windows.h>

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "app/system_stop_box.h"

namespace {

// The static control of a message box that holds its text.
constexpr int kMessageBoxTextId = 0xFFFF;

struct SeenBox {
  bool found = false;
  std::wstring text;
  bool hasOk = false;
};

// Waits for the box with `title`, reads it and presses OK.
SeenBox answerBox(const std::wstring& title) {
  SeenBox seen;
  for (int attempt = 0; attempt < 600 && !seen.found; ++attempt) {
    if (HWND box = FindWindowW(L"#32770", title.c_str())) {
      seen.found = true;
      wchar_t text[512] = {};
      GetDlgItemTextW(box, kMessageBoxTextId, text, 512);
      seen.text = text;
      seen.hasOk = GetDlgItem(box, IDOK) != nullptr;
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  return seen;
}

TEST(SystemStopBox, ShowsTitleAndTextAndReturnsOnOk) {
  const std::wstring title = L"Application Error";
  const QString text = QStringLiteral(
      "Exception EResNotFound in module factorizer.exe at 00000000.\r\n"
      "Resource TForm1 not found.\r\n");
  std::future<SeenBox> user = std::async(std::launch::async, answerBox, title);
  app::showSystemStopBox(QString::fromStdWString(title), text);
  const SeenBox seen = user.get();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.text, text.toStdWString());
  EXPECT_TRUE(seen.hasOk);
}

}  // namespace
