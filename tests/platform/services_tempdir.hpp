/*
 * Gives the running test a folder of its own, named from its suite and test name, emptied on
 * construction and deleted on destruction. Two objects in one test would share the path, and the
 * second would wipe the first.
 */
#pragma once
// A fresh folder per test under the test output folder, removed afterwards.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::path(FRAMELO_TEST_OUT_DIR) / "services" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights come back first, so a folder that a test made read-only can still be
        // emptied.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};
