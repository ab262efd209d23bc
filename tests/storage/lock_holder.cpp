// Helper of the lock test: takes the lock on ./Base as a turn does, says so
// by creating ./held, keeps it a while and writes Base/mark before letting go.
#include <chrono>
#include <fstream>
#include <thread>

#include "storage/base_lock.h"

int main() {
  const besedka::storage::BaseLock lock("base");  // any spelling names the same folder
  if (!lock.held()) return 1;
  std::ofstream("held").put('1');
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::ofstream("Base/mark") << "written";
  return 0;
}
