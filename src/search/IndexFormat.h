#pragma once

#include <xapian.h>

namespace vg {

// How the handbook index is written and read; the two sides must agree.

// The form of the index; an index of another form is built again. (Form 2 keeps no word
// positions.)
inline constexpr const char* kIndexFormat = "2";
inline constexpr const char* kFormatKey = "vg.format";
inline constexpr const char* kFingerprintKey = "vg.fingerprint";
inline constexpr const char* kDocumentCountKey = "vg.documents";
inline constexpr const char* kTextBytesKey = "vg.text-bytes";

// Words of a title or heading count this many times a word of the body.
inline constexpr Xapian::termcount kTitleWeight = 4;

// A stemmer of its own for each user: a stemmer keeps state as it works, so the reader's
// window and its background build must never share one.
inline Xapian::Stem EnglishStemmer() {
    return Xapian::Stem("english");
}

}  // namespace vg
