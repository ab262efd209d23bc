#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace besedka::storage {

/// Splits plain text given whole or in pieces into lines: CR LF, a lone LF
/// and a lone CR each end a line (also when a piece ends between CR and LF);
/// a final line end does not start a further line.
class PlainTextSplitter {
 public:
  void Feed(std::string_view piece);
  std::vector<std::string> Finish();

 private:
  std::string partial_;  // the start of a line cut by the end of a piece
  bool after_cr_ = false;
  std::vector<std::string> lines_;
};

}  // namespace besedka::storage
