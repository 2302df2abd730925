// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

#include "ui/tform1.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <array>
#include <cmath>
#include <stdexcept>

#include "factor/factor_command.h"
#include "factor/mnogitel.h"
#include "ui/announcer.h"
#include "ui/auto_size_label.h"
#include "ui/client_area.h"
#include "ui/edit_box.h"
#include "ui/eresnotfound.h"
#include "ui/form_loader.h"
#include "ui/form_style.h"
#include "ui/handler_guard.h"
#include "ui/label_accessibility.h"
#include "ui/layout_scaling.h"
#include "ui/push_button.h"
#include "ui/stored_geometry.h"
#include "ui/window_text_fields.h"

namespace {

template <typename Control>
Control* boundControl(QWidget& form, const char* name) {
  auto* control = form.findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  if (control == nullptr) {
    throw std::runtime_error(std::string("the form description has no control ") + name);
  }
  return control;
}

int intProperty(const QObject& object, const char* name) {
  bool ok = false;
  const int value = object.property(name).toInt(&ok);
  if (!ok) {
    throw std::runtime_error(std::string("the form description stores no number ") + name +
                             " for " + object.objectName().toStdString());
  }
  return value;
}

QString stringProperty(const QObject& object, const char* name) {
  const QVariant value = object.property(name);
  if (!value.isValid()) {
    throw std::runtime_error(std::string("the form description stores no ") + name + " for " +
                             object.objectName().toStdString());
  }
  return value.toString();
}

// Colour and font colour of a widget that stores its own (color, fontColor).
void applyColours(QWidget& widget) {
  QPalette palette = widget.palette();
  const QColor face = ui::namedColour(stringProperty(widget, "color"));
  const QColor text = ui::namedColour(stringProperty(widget, "fontColor"));
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  widget.setPalette(palette);
}

int screenDpi(const TForm1Options& options) {
  if (options.logicalDpi) return static_cast<int>(std::lround(*options.logicalDpi));
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(TForm1Options{}, parent) {}

TForm1::TForm1(const TForm1Options& options, QWidget* parent) : QWidget(parent) { build(options); }

TForm1::~TForm1() = default;

ui::WindowTextFields& TForm1::textFields() { return *textFields_; }

void TForm1::mnogitel(std::int64_t n, std::int64_t& d, std::int64_t& q) {
  factor::mnogitel(n, d, q);
}

void TForm1::Button1Click() {
  ui::runHandler([this] {
    factor::run_factor_command(*textFields_);
    announceOutcome();
  });
}

// Read from the controls themselves, not through the text fields: what the
// factor command reads and writes stays its own.
void TForm1::announceOutcome() {
  const QString message = ui::captionAsRead(Label3->text());
  if (!message.isEmpty()) {
    announcer_->announce(ui::AnnouncementKind::Message, message);
  } else {
    announcer_->announce(ui::AnnouncementKind::Result,
                         Edit2->accessibleName() + u' ' + Edit2->text());
  }
}

void TForm1::build(const TForm1Options& options) {
  const QByteArray description = readDescription(options.resource);
  outerGeometry_ = ui::storedWindowGeometry(description);
  loadDescription(description);
  bindControls();
  makeAnnouncer(options);
  applyStoredLook();
  fitToScreen(screenDpi(options));
  placeOnClientArea();
  move(outerGeometry_.topLeft());
  resize(outerGeometry_.size());
}

QByteArray TForm1::readDescription(const QString& resource) {
  QFile file(resource);
  if (!file.exists()) throw EResNotFound("TForm1");
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("cannot read the form description: " +
                             file.errorString().toStdString());
  }
  return file.readAll();
}

void TForm1::loadDescription(const QByteArray& description) {
  QBuffer buffer;
  buffer.setData(description);
  buffer.open(QIODevice::ReadOnly);
  ui::FormLoader loader(*this);
  if (loader.load(&buffer, nullptr) != this) {
    throw std::runtime_error("cannot read the form description: " +
                             loader.errorString().toStdString());
  }
}

void TForm1::bindControls() {
  Edit1 = boundControl<EditBox>(*this, "Edit1");
  Edit2 = boundControl<EditBox>(*this, "Edit2");
  Label1 = boundControl<AutoSizeLabel>(*this, "Label1");
  Label2 = boundControl<AutoSizeLabel>(*this, "Label2");
  Button1 = boundControl<PushButton>(*this, "Button1");
  Label3 = boundControl<AutoSizeLabel>(*this, "Label3");
  Label4 = boundControl<AutoSizeLabel>(*this, "Label4");
  textFields_ = std::make_unique<ui::WindowTextFields>(*Edit1, *Edit2, *Label3);
}

void TForm1::makeAnnouncer(const TForm1Options& options) {
  announcer_ = options.announcer ? options.announcer(*this) : ui::makeSystemAnnouncer(*this);
  if (announcer_ == nullptr) throw std::invalid_argument("the window was given no announcer");
}

std::array<QWidget*, 7> TForm1::controlsInStoredOrder() const {
  return {Label1, Label2, Label3, Label4, Edit1, Edit2, Button1};
}

// The colours, and Label4's own font at its stored pixel height.  Every
// other control takes the form's colour and font.
void TForm1::applyStoredLook() {
  applyColours(*this);
  applyColours(*Label4);
  Label4->setFont(ui::fontOfHeight(Label4->font(), intProperty(*Label4, "fontHeight")));
}

// The layout was made at the stored resolution; at another one the form's
// font follows the resolution and the controls follow the height of "0" in
// that font.  The window's own position and size stay as stored.
void TForm1::fitToScreen(int dpi) {
  const int designDpi = intProperty(*this, "pixelsPerInch");
  const int designTextHeight = intProperty(*this, "textHeight");
  // Still the font as stored, face name included: whether it is the default
  // font depends on that name, not on the face that stands in for it.
  const QFont stored = font();
  const int storedHeight = intProperty(*this, "fontHeight");
  setFont(ui::fontOfHeight(stored, ui::scaledFormFontHeight(storedHeight, stored, dpi, designDpi)));
  if (dpi != designDpi) {
    const int textHeight = QFontMetrics(font()).height();  // of "0", as of every one-line text
    if (textHeight != designTextHeight) {
      for (QWidget* control : controlsInStoredOrder()) {
        control->setGeometry(ui::scaledRect(control->geometry(), textHeight, designTextHeight));
      }
      const int ownHeight = intProperty(*Label4, "fontHeight");
      Label4->setFont(ui::fontOfHeight(
          Label4->font(), -ui::scaledOwnFontPixels(ownHeight, dpi, textHeight, designTextHeight)));
    }
  }
  // Labels follow their captions, edit boxes their fonts, whatever the
  // scaling made of their sizes.
  for (AutoSizeLabel* label : {Label1, Label2, Label3, Label4}) label->fitToCaption();
  for (EditBox* box : {Edit1, Edit2}) box->fitHeightToFont();
}

// The controls go onto the scroll area's client widget, in the order of the
// description and keeping their places.  The client widget is as large as
// the controls need, and larger when the viewport is.
void TForm1::placeOnClientArea() {
  auto* client = new QWidget;
  client->setObjectName(QStringLiteral("client"));
  client->setAutoFillBackground(true);
  QRect used;
  for (QWidget* control : controlsInStoredOrder()) {
    const QRect place = control->geometry();
    control->setParent(client);
    control->setGeometry(place);
    used |= place;
  }
  client->setMinimumSize(used.right() + 1, used.bottom() + 1);

  clientArea_ = new ui::ClientArea(this);
  clientArea_->setWidget(client);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window sets no smallest size of its own: it can be made as small as
  // the system allows, and the scroll bars reach the controls.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->addWidget(clientArea_);
}

void TForm1::fitOuterSize() {
  if (!outerSizePending_ || windowHandle() == nullptr || !isWindow()) return;
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;  // not framed yet
  outerSizePending_ = false;
  resize(outerGeometry_.width() - frame.left() - frame.right(),
         outerGeometry_.height() - frame.top() - frame.bottom());
  move(outerGeometry_.topLeft());
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  fitOuterSize();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitOuterSize();
}
