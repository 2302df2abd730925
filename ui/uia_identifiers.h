// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// The UI Automation identifiers that the program's element answers with
// and its test asks for, as the Windows SDK's headers number them; declared
// here, as MinGW-w64's headers lack several of them.  Windows only.
#pragma once

namespace ui::uia {

constexpr int kNameProperty = 30005;
constexpr int kControlTypeProperty = 30003;
constexpr int kIsKeyboardFocusableProperty = 30009;
constexpr int kIsControlElementProperty = 30016;
constexpr int kIsContentElementProperty = 30017;
constexpr int kIsOffscreenProperty = 30022;
constexpr int kLiveSettingProperty = 30135;
constexpr long kTextControlType = 50020;
constexpr long kLiveSettingPolite = 1;

}  // namespace ui::uia
