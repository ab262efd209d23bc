#include <string>

#include "engine/conversation.h"
#include "engine/cp1251_literal.h"
#include "engine/data_files.h"
#include "storage/base_lock.h"
#include "storage/log_format.h"

namespace besedka::engine {
namespace {

std::string DateLine(Clock& clock) {
  const storage::LocalDateTime now = clock.Now();
  const storage::RegionalSettings regional = clock.Regional();
  return std::string(22, ' ') + Cp1251Literal("Дата - ") + storage::FormatLogDate(now, regional) +
         "   |   " + Cp1251Literal("Время -") + storage::FormatLogTime(now, regional);
}

}  // namespace

void Conversation::WriteExitLog(Clock& clock) {
  const storage::BaseLock lock(kDataFolder);
  // Both files are loaded before anything is added, and the log is saved
  // whole at the end, so a failure at any step leaves the log as it was.
  storage::LineList log;
  log.LoadFromFile(kLogFile);
  storage::LineList phrase_base;
  phrase_base.LoadFromFile(kPhraseBaseFileLower);

  log.Add("");
  log.Add(std::string(80, '-'));
  log.Add(std::string(22, ' ') + std::string(30, '_'));
  log.Add(DateLine(clock));
  log.Add(std::string(22, ' ') + std::string(30, '~'));
  log.Add(Cp1251Literal("//Загружено фраз выученных программой: ") +
          std::to_string(phrase_base.GetCount() - 1));
  // One Add of the whole transcript: its final CR LF gives an empty line,
  // which the Delete takes off again (an empty transcript gives just that).
  log.Add(transcript_.GetTextStr());
  log.Delete(log.GetCount() - 1);
  log.Add(std::string(53, '='));
  log.SaveToFile(kLogFile);
}

}  // namespace besedka::engine
