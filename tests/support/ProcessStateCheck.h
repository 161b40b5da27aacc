#pragma once
// A GoogleTest listener that holds every test to the house rule "a fixture leaves the process as it
// found it": it notes the process-wide state before each test (environment, C locale, working folder,
// packaged-content folder, default preference store, current scene, resource roots, pinned clock,
// command line, time step, HTTP limits, random generator, script language, SDL subsystems, installed
// interface implementations: a game assembly or a test's own links) and fails
// the test that left any of it changed, naming what changed. So a leak shows in the test that made
// it, not in a later test it breaks.
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace testsupport {

class ProcessStateCheck : public testing::EmptyTestEventListener {
public:
    /// The state as named entries ("environment LANG" -> "en_US.UTF-8"), for comparing.
    static std::map<std::string, std::string> Snapshot();

    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

private:
    std::map<std::string, std::string> m_Before;
};

}
