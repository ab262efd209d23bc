// The user's data folder on Linux: the desktop's rules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "storage/user_data.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // Keeps the variable's current value before replacing it, so the destructor can put it back; a
  // variable that was unset is kept as nullopt and is unset again at the end.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // A value overwrites any existing one (the third argument is 1), and nullopt removes the
  // variable; an empty string sets an empty variable, which is not the same as unset, and the
  // cases below test both.
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserDataFolderTest, followsXdgDataHomeWhenAbsoluteElseTheHomeFolder) {
  struct Case {
    std::optional<std::string> data_home;
    fs::path expected;
  };
  // An empty value and a relative one both fall back to HOME, just as an unset one does; only an
  // absolute value is used.
  const Case cases[] = {
      {"/data/me", "/data/me/besedka"},
      {std::nullopt, "/home/me/.local/share/besedka"},
      {"", "/home/me/.local/share/besedka"},
      {"relative/data", "/home/me/.local/share/besedka"},
  };
  // HOME is fixed outside the loop so each fallback path is known, and it outlives every case's
  // XDG_DATA_HOME scope.
  const ScopedEnv home("HOME", "/home/me");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data_home.value_or("(unset)"));
    // Ends with each pass of the loop, so the variable is restored before the next case sets it.
    const ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    EXPECT_EQ(UserDataFolder(), c.expected);
  }
}

}  // namespace
}  // namespace besedka::storage
