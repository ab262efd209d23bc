#pragma once

#include <string_view>

namespace besedka::engine {

// The data files as the program names them; storage resolves them against
// the current directory without regard to letter case, and error messages
// quote them exactly as written here.
/// The folder of the data files; the lock of a turn is taken on it.
inline constexpr std::string_view kDataFolder = "Base";
inline constexpr std::string_view kPhraseBaseFile = "Base\\Words.Dat";
/// The spelling used at window creation and by the exit log.
inline constexpr std::string_view kPhraseBaseFileLower = "Base\\Words.dat";
inline constexpr std::string_view kQuestionAnswersFile = "Base\\W1.Dat";
inline constexpr std::string_view kStatementAnswersFile = "Base\\W2.Dat";
inline constexpr std::string_view kAbuseRepliesFile = "Base\\X.Dat";
inline constexpr std::string_view kRepetitionRepliesFile = "Base\\Povtor.Dat";
inline constexpr std::string_view kLongInputRepliesFile = "Base\\BigString.Dat";
inline constexpr std::string_view kPauseRemarksFile = "Base\\Pause.Dat";
inline constexpr std::string_view kLogFile = "Base\\Log.Brimox";

}  // namespace besedka::engine
