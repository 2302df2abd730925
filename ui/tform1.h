// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The main window: two edit boxes, four labels and a button, built from the
// form description TFORM1 in the program's resources.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/announcer.h"
#include "ui/window_text_fields.h"

class AutoSizeLabel;
class QScrollArea;
class EditBox;
class PushButton;

// How a TForm1 is built.  The program uses the defaults; the tests and the
// screenshot tool choose another description, the screen resolution or the
// announcer.
struct TForm1Options {
  // Where the form description is read from.  A path that names no resource
  // makes the constructor throw EResNotFound.
  QString resource = QStringLiteral(":/TFORM1");
  // The screen's logical resolution in pixels per inch that the layout is
  // fitted to; unset: the primary screen's (QScreen::logicalDotsPerInchY).
  // Qt may scale the whole window by a device pixel ratio on top of this and
  // then reports the resolution divided by it: with its default rounding a
  // 120 pixels-per-inch screen shows as 96 at a ratio of 1.25.  The program's
  // start decides that (QGuiApplication::setHighDpiScaleFactorRoundingPolicy;
  // Floor keeps the ratio at 1 below 192 pixels per inch, so that the window
  // keeps its stored size and this fitting does the rest).
  std::optional<double> logicalDpi;
  // Makes the announcer that tells assistive technology the outcome of each
  // run, given the window; unset: the system's (ui::makeSystemAnnouncer).
  // One that makes none makes the constructor throw std::invalid_argument.
  std::function<std::unique_ptr<ui::Announcer>(QWidget& window)> announcer;
};

// The window Form1.  The controls sit on a scroll area that fills the window,
// so that scroll bars come up when the client area is smaller than the
// controls need; they keep their places when the window is resized.
//
// Construction reads the whole window from the form description: the seven
// controls, their positions, sizes, texts, colours and fonts, the tab order
// and the connection of Button1's click to Button1Click.  Then the layout is
// fitted to the screen's resolution.  The window is not shown; show() opens
// it at its stored outer position and size (frame and title bar included).
//
// Throws EResNotFound ("Resource TForm1 not found") when the description is
// missing, and std::runtime_error when it cannot be read or lacks a control.
//
// Beside the controls the window holds an announcer, through which it tells
// assistive technology the outcome of each run (ui/announcer.h).
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  explicit TForm1(const TForm1Options& options, QWidget* parent = nullptr);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  TForm1(TForm1&&) = delete;
  TForm1& operator=(TForm1&&) = delete;
  ~TForm1() override;

  // The controls, bound by object name when the description is read; owned
  // by the window.
  EditBox* Edit1 = nullptr;         // input box: the number to factor
  EditBox* Edit2 = nullptr;         // output box: the list of factors
  AutoSizeLabel* Label1 = nullptr;  // prompt above Edit1
  AutoSizeLabel* Label2 = nullptr;  // caption above Edit2
  PushButton* Button1 = nullptr;    // runs the factor command
  AutoSizeLabel* Label3 = nullptr;  // message line
  AutoSizeLabel* Label4 = nullptr;  // title

  // The window's three text fields as the factor command sees them:
  // Edit1's text, Edit2's text and Label3's caption, in code page 1251.
  [[nodiscard]] ui::WindowTextFields& textFields();

 public slots:
  // The divisor search: d is the smallest divisor of n that is at least 2,
  // q = n / d (see factor/mnogitel.h).
  void mnogitel(std::int64_t n, std::int64_t& d, std::int64_t& q);
  // The handler of Button1's click: the factor command over the window's
  // three text fields.  A failure of the platform inside it (such as
  // exhausted memory) ends the run with each text as last written and goes
  // to the failure sink of ui/handler_guard.h, never into Qt's code.  A
  // run that ends is announced to assistive technology, once: the message
  // when there is one, else the output box's name and the result.
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(const TForm1Options& options);
  static QByteArray readDescription(const QString& resource);
  void loadDescription(const QByteArray& description);
  void bindControls();
  void makeAnnouncer(const TForm1Options& options);
  [[nodiscard]] std::array<QWidget*, 7> controlsInStoredOrder() const;
  void applyStoredLook();
  void fitToScreen(int dpi);
  void placeOnClientArea();
  void fitOuterSize();
  void announceOutcome();

  std::unique_ptr<ui::WindowTextFields> textFields_;
  std::unique_ptr<ui::Announcer> announcer_;
  QScrollArea* clientArea_ = nullptr;
  QRect outerGeometry_;  // as stored: frame and title bar included
  bool outerSizePending_ = true;
};
