#pragma once
// A fresh folder per test (test name plus process id, since CTest runs tests in parallel), removed at
// the end of the test.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_Folder = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    /// Files and folders under the test folder, relative, sorted: what a test left behind.
    std::vector<std::string> Listing(const std::filesystem::path& under) const
    {
        std::vector<std::string> items;
        for (auto& item : std::filesystem::recursive_directory_iterator(under))
            items.push_back(std::filesystem::relative(item.path(), under).string());
        std::sort(items.begin(), items.end());
        return items;
    }

    std::filesystem::path m_Folder;
};
