// SPDX-FileCopyrightText: 2026 the factorizer developers
// SPDX-License-Identifier: MIT

// Code page 1251, in which the factor command's texts are held, and
// Unicode: one character to a byte, in both directions.
#pragma once

namespace factor {

// The character of a byte: the byte itself below 0x80, else the code
// page's published mapping.  0x98, the one byte that the code page leaves
// undefined, stands for the control character U+0098 and comes back from
// it, so that every byte is a character of its own.
char32_t cp1251_character(unsigned char byte) noexcept;

// The byte of a character, and "?", the code page's default character,
// for each character that it lacks: every character outside the Basic
// Multilingual Plane among them, the surrogates, and anything past
// U+10FFFF.  So every character becomes exactly one byte.
unsigned char cp1251_byte(char32_t character) noexcept;

}  // namespace factor
