#pragma once

#include "ChartCodeTestSupport.h"
#include "orvogen/sfc/gen/SFCGenerator.h"

#include "orvogen/gen/session/CMakeSession.h"

namespace chart_code_testing {

struct ChartFiles {
    std::filesystem::path directory;
    std::string header;
    std::string source;
};

class ChartGeneratorFixture : public ChartCodeFixture {
protected:
    // The chart's files as SFCGenerator writes them into this test's
    // directory; a file not written reads as empty.
    ChartFiles generate() {
        const std::filesystem::path directory = outputDirectory();
        std::filesystem::remove_all(directory);
        {
            orvogen::sfc::gen::SFCGenerator generator(directory, orvogen::gen::session::CMakeSession::create(), m_session);
            m_chart->acceptGenerator(generator);
        }
        const std::filesystem::path sfc = directory / "sfc";
        const std::string& prefix = m_session->getPrefix();
        return {directory, readFile(sfc / (prefix + "sfc.h")), readFile(sfc / (prefix + "sfc.c"))};
    }

    // The guards parsed as the editor parses them, over the project's
    // variables; a transition keeps the guard it parsed.
    static void parseGuards(const std::shared_ptr<chart_testing::SFCItem>& first) {
        for (auto item = first; item; item = item->getNext()) {
            if (auto* transition = dynamic_cast<orvogen::sfc::SFCTransition*>(item.get()))
                transition->getExpr();
            if (const auto* container = dynamic_cast<orvogen::sfc::SFCComplex*>(item.get())) {
                for (auto branch = container->getStartItemsBegin(); branch != container->getStartItemsEnd();
                     ++branch)
                    parseGuards(*branch);
            }
        }
    }

    // Builds the chart (see ChartFixture::build) and gives the steps named in
    // `programs` their program.
    void
    chart(const std::string& text,
          const std::vector<std::pair<std::string, std::shared_ptr<orvogen::sdf::Model>>>& programs = {}) {
        m_chart->setRootItem(build(text));
        for (const auto& [name, subprogram] : programs)
            m_chart->findSFCSimple(name)->setSDFModel(subprogram);
    }

    static std::string golden(const std::string& name) {
        return readFile(testing_support::sourceDir() / "core/sfc/gen/tests/golden" / name);
    }

    // The chart's source compiles with the host's compiler and the board's.
    void expectCompiles(const ChartFiles& files) const {
        writeProgramHeaders(files.directory);
        const std::string& prefix = m_session->getPrefix();
        for (const std::string compiler : {"gcc", "arm-none-eabi-gcc"}) {
            if (compiler != "gcc" && !testing_support::programInstalled(compiler)) {
                ADD_FAILURE() << compiler << " is not installed";
                continue;
            }
            const auto built = testing_support::compileC(
                compiler, {files.directory / "sfc" / (prefix + "sfc.c")}, files.directory / (compiler + ".o"),
                {"-c", "-I", files.directory.string(), "-I", firmwareIncludes().string()});
            EXPECT_TRUE(built.finished && built.exitCode == 0) << compiler << ":\n" << built.errors;
        }
    }
};

} // namespace chart_code_testing
