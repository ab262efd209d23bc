// The user's data folder on Windows: the roaming application data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "storage/user_data.h"

namespace besedka::storage {
namespace {

namespace fs = std::filesystem;

TEST(UserDataFolderTest, isBesedkaInTheUsersApplicationData) {
  const wchar_t* appdata = _wgetenv(L"APPDATA");
  ASSERT_NE(appdata, nullptr);
  EXPECT_EQ(UserDataFolder(), fs::path(appdata) / L"Besedka");
}

}  // namespace
}  // namespace besedka::storage
