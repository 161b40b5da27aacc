#pragma once
// Unicode normalisation form C: the one spelling of text that the game compares, stores and reads
// particles from. A keyboard or a pasted text may give "민준" as six conjoining jamo or "ë" as "e" and
// a combining diaeresis; after ToNfc both are the precomposed characters a reader sees.
#include <string>
#include <string_view>

namespace game {

/// `utf8` in NFC; text that is not valid UTF-8 is returned as it stands.
std::string ToNfc(std::string_view utf8);

}
