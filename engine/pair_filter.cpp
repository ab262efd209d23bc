#include "engine/pair_filter.h"

namespace besedka::engine {

PairFilter::PairFilter(std::string_view text) : text_size_(text.size()) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes_.set(static_cast<unsigned char>(text[i]));
    if (i + 1 < text.size()) pairs_.set(PairIndex(text[i], text[i + 1]));
  }
}

bool PairFilter::MayOccur(std::string_view fragment) const {
  const std::size_t size = fragment.size();
  if (size == 0 || size > text_size_) return false;
  if (size == 1) return bytes_.test(static_cast<unsigned char>(fragment[0]));
  // The last pair first: learned keys end in the punctuation that the user
  // rarely types, so it rules out the most keys at once.
  if (!pairs_.test(PairIndex(fragment[size - 2], fragment[size - 1]))) return false;
  for (std::size_t i = 0; i + 2 < size; ++i) {
    if (!pairs_.test(PairIndex(fragment[i], fragment[i + 1]))) return false;
  }
  return true;
}

}  // namespace besedka::engine
