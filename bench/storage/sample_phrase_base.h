#pragma once

#include <string>
#include <vector>

namespace besedka::bench {

/// A phrase base as years of conversation would leave it: a header line and
/// `keys` key lines of everyday Russian, each with a few answers
/// ("КЛЮЧ?^Ответ.;Другой ответ!;"), in Windows-1251. The same lines for the
/// same arguments on every run.
std::vector<std::string> SamplePhraseBase(int keys, unsigned seed = 2026);

}  // namespace besedka::bench
