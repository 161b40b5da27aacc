/*
 * Registers the test components by name and gives each test a resource folder of its own. SetUp
 * saves the current roots and installs the test's, TearDown puts the saved ones back, and the
 * loader's cache is cleared at both ends so that a template cached by one test never reaches the
 * next.
 */
#include "TemplateTestSupport.h"
#include "engine/templates/ComponentRegistry.h"
#include <fstream>
#include <unistd.h>

namespace tpltest {

QUILL_REGISTER_COMPONENT(TplRecorder)
QUILL_REGISTER_COMPONENT(TplLink)
QUILL_REGISTER_COMPONENT(TplHandler)
QUILL_REGISTER_COMPONENT(TplSpecialHandler)
QUILL_REGISTER_COMPONENT(TplButton)

void TemplateTest::SetUp()
{
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep test processes that run at the same time out
    // of each other's folder.
    m_Temp = std::filesystem::path(testing::TempDir())
        / (std::string("templates_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(getpid()));
    // A run that was killed may have left a folder with the same name behind.
    std::filesystem::remove_all(m_Temp);
    std::filesystem::create_directories(m_Temp);
    m_OldRoots = engine::ResourceFolder::Roots();
    engine::ResourceFolder::SetRoots({ m_Temp, std::filesystem::path(QUILLORY_TEST_DIR) / "engine/templates/fixtures" });
    engine::TemplateLoader::ClearCache();
}

void TemplateTest::TearDown()
{
    engine::TemplateLoader::ClearCache();
    engine::ResourceFolder::SetRoots(m_OldRoots);
    std::filesystem::remove_all(m_Temp);
}

void TemplateTest::WriteFile(const std::string& resourcePath, const std::string& text)
{
    auto file = m_Temp / resourcePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}
