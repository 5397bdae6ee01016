// Utf16: UTF-8 to UTF-16 and back, for text that crosses into Java.
//
// JNI's own string functions speak "modified UTF-8", which mangles characters beyond
// the Basic Multilingual Plane and NUL bytes, so JniHelper converts through Java's
// native UTF-16 with these two functions instead. Neither ever fails: each invalid
// UTF-8 sequence (its maximal valid prefix, as Unicode recommends) and each unpaired
// surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace k2d {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace k2d
