/*
 * Puts a simulated board behind the registered uploader for as long as one object lives. The
 * constructor installs a USB backend with one board, then points the uploader's tool settings at a
 * simulated program; the destructor restores the declared configuration and shuts the proxy down.
 * The proxy, the registry's uploader and the environment variable are shared by the whole process,
 * so two objects must not overlap: the first to die would undo the other's setup.
 */
#pragma once

// The board's USB bridge simulated for the uploader's module detection, and
// the command-line uploader's simulated board, whose flash a test reads.

#include "orvocom/com/USBXpress.h"
#include "orvocom/com/USBXpressPtyBackend.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "testing/BuildTree.h"
#include "util/Config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace codegen_testing {

class SimulatedBoard {
public:
    explicit SimulatedBoard(const std::filesystem::path& flash) : m_flash(flash) {
        orvocom::com::USBXpressProxy::init(m_backend);
        m_backend->addBoard("Trenvik Vesk");
        const auto uploader =
            orvogen::gen::build::UploaderRegistry::singleton().getUploader(util::XmlString("trenvik-vesk"));
        EXPECT_TRUE(uploader && uploader->getUploader());
        m_uploader = uploader->getUploader();
        uploader->copyConfiguration(m_declared);
        // The edits go into a copy, so that m_declared stays as read for the destructor to put
        // back.
        util::Config config = m_declared;
        const std::string simulated =
            (testing_support::binDir() / "uploader_trenvik-vesk_cmd_simulated").string();
        config.setValue("TRENVIK-VESK-UPLOADER", simulated);
        config.setValue("TOOL", simulated);
        m_uploader->setConfig(config);
        ::setenv("SIMULATED_BOARD_FLASH", m_flash.c_str(), 1);
    }
    ~SimulatedBoard() {
        ::unsetenv("SIMULATED_BOARD_FLASH");
        m_uploader->setConfig(m_declared);
        orvocom::com::USBXpressProxy::done();
    }
    SimulatedBoard(const SimulatedBoard&) = delete;
    SimulatedBoard& operator=(const SimulatedBoard&) = delete;

    // Reads the file anew at each call, byte for byte; a file not yet written gives an empty
    // string.
    std::string flash() const {
        std::ifstream stream(m_flash, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

private:
    const std::filesystem::path m_flash;
    const std::shared_ptr<orvocom::com::USBXpressPtyBackend> m_backend =
        std::make_shared<orvocom::com::USBXpressPtyBackend>();
    ::plugin::upload::Uploader* m_uploader = nullptr;
    util::Config m_declared;
};

} // namespace codegen_testing
