#pragma once
// The fixture the command-line tests start from: a scratch folder and the
// real varnex-cli run in it. Where the program was not built the tests are
// skipped with that reason rather than failed one by one on a missing file.

#include "CliRunner.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace varnex::test {

class CliTest : public testing::Test {
protected:
    // A fixture that adds to this calls it first and returns when
    // IsSkipped().
    void SetUp() override {
        if (!std::filesystem::exists(CliProgram()))
            GTEST_SKIP() << "varnex-cli not built: " << CliProgram();
    }

    CliRun Run(const std::string& sArgs) { return RunCli(m_dir, sArgs); }

    TempFolder m_dir;
};

} // namespace varnex::test
