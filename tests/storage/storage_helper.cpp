// Helper of the storage tests: what a second program does to the same data.
//   storage_helper hold-lock   takes the lock on ./Base as a turn does, says so
//                              by creating ./held, keeps it a while and
//                              writes Base/mark before letting go
//   storage_helper start-save  starts a save of Base\Words.Dat, writes half of
//                              it, says so by creating ./saving and waits to
//                              be killed in the middle
//   storage_helper temp-name   prints the name its temporary for W1.Dat gets
#include <chrono>
#include <fstream>
#include <iostream>
#include <string_view>
#include <thread>

#include "storage/base_lock.h"
#include "storage/file_io.h"
#include "storage/temp_writer.h"

namespace {

using namespace std::chrono_literals;
namespace storage = besedka::storage;

int HoldLock() {
  const storage::BaseLock lock("base");  // any spelling names the same folder
  if (!lock.held()) return 1;
  std::ofstream("held").put('1');
  std::this_thread::sleep_for(300ms);
  std::ofstream("Base/mark") << "written";
  return 0;
}

int StartSave() {
  storage::OutputFile file("Base\\Words.Dat");
  file.Write("half of a new phrase base");
  std::ofstream("saving").put('1');
  for (;;) std::this_thread::sleep_for(1h);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "hold-lock") return HoldLock();
  if (command == "start-save") return StartSave();
  if (command == "temp-name") {
    std::cout << storage::TempFileName("W1.Dat", storage::ThisWriter(), 0);
    return 0;
  }
  std::cerr << "usage: storage_helper hold-lock|start-save|temp-name\n";
  return 2;
}
