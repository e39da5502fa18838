#pragma once

// The shared fixtures are real files that none of us wrote (dBASE tables
// and the like). They live beside the project in ../shared/fixtures, not in
// it, so a plain clone does not have them: tests that need them skip with a
// message there, and our own generated fixtures cover the main paths.
//
//   class DbfFixturesTest : public test_support::TNeedsSharedFixtures<> {};
//   TEST_F(DbfFixturesTest, Reads) { Open(Fixture("dbf/people.dbf")); }
//
// or, inside any test body:
//
//   if (!test_support::HasSharedFixtures()) GTEST_SKIP() << test_support::kNoSharedFixtures;

#include <gtest/gtest.h>

// Only the test programs of the files named *_fixtures_test.cpp know where
// the fixtures are, so that CI finds every test that needs them by its label.
#ifndef QZ_FIXTURES_DIR
#error "tests that read the shared fixtures belong in a file named *_fixtures_test.cpp"
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

inline constexpr const char* kNoSharedFixtures =
    "the shared fixtures (../shared/fixtures beside the project, or QZ_FIXTURES_DIR) are not "
    "here: skipped";

// QZ_FIXTURES_DIR in the environment overrides the folder the build knows.
inline std::filesystem::path SharedFixturesDir() {
  const char* dir = std::getenv("QZ_FIXTURES_DIR");
  return dir != nullptr && *dir != '\0' ? std::filesystem::path(dir)
                                        : std::filesystem::path(QZ_FIXTURES_DIR);
}

inline bool HasSharedFixtures() { return std::filesystem::is_directory(SharedFixturesDir()); }

// A file in the shared fixtures, as a path for the reader under test.
inline std::string SharedFixture(const std::string& relative) {
  return (SharedFixturesDir() / relative).string();
}

// A test fixture whose tests skip when the shared fixtures are missing;
// Base is ::testing::Test or a ::testing::TestWithParam<T>.
template <typename Base = ::testing::Test>
class TNeedsSharedFixtures : public Base {
 protected:
  void SetUp() override {
    if (!HasSharedFixtures()) GTEST_SKIP() << kNoSharedFixtures;
    Base::SetUp();
  }
  static std::string Fixture(const std::string& relative) { return SharedFixture(relative); }
};

}  // namespace test_support
