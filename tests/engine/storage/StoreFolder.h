#pragma once
// A fixture that gives each test its own empty folder (test name plus pid, since CTest runs tests in
// parallel) and removes it afterwards.
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include "support/KeptProcessState.h"
#include <unistd.h>

class StoreFolder : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_Folder = std::filesystem::path(testing::TempDir())
            / fmt::format("quillory-storage-{}-{}-{}", info->test_suite_name(), info->name(), getpid());
        std::filesystem::remove_all(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    /// Where the store under test lives; its folder does not exist until the store creates it.
    std::filesystem::path File() const { return m_Folder / "data" / "preferences.db"; }

    std::filesystem::path m_Folder;
    testsupport::KeptProcessState m_KeptState;
};
