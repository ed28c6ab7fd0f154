// Opening and saving a large project: a subprogram of 10,000 blocks joined by
// 10,000 nets, loaded (parsed, validated and read), saved (written and
// serialized), and, as the floor of a load, parsed and validated by Xerces alone.
#include "../core/model/tests/ProjectFileTestSupport.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

constexpr int blocks = 10000;

// The installation tree staged beside the programs of the build.
std::filesystem::path stagedData() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/data";
}

// A chain of additions, each feeding the next, closed by one delayed net.
std::string generatedProject() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><md:model xmlns:md=\"" +
        util::vocabularyNamespace("model") + "\" xmlns:var=\"" + util::vocabularyNamespace("variable") +
        "\" xmlns:kv=\"" + util::vocabularyNamespace("keyvalue") + "\" xmlns:dev=\"" +
        util::vocabularyNamespace("device") +
        "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
        util::vocabularySchemaLocation("model") +
        "\"><md:device><md:instance md:deviceType=\"Generic\" md:instanceName=\"Generic\"/>"
        "</md:device><md:utspecs/><md:sdfs><md:sdf md:name=\"Main\" md:id=\"sdfmodel_main\"><md:units>";
    for (int block = 0; block < blocks; ++block)
        text += "<md:unit md:id=\"actor_" + std::to_string(block) +
                "\" md:type=\"ZEB GmbH Addition\" md:name=\"a" + std::to_string(block) +
                "\" md:deviceInstanceName=\"Generic\" md:variantName=\"ZEB GmbH Addition\"/>";
    text += "</md:units><md:edges>";
    for (int net = 0; net < blocks; ++net) {
        const bool closing = net == blocks - 1;
        text += "<md:edge md:id=\"edge_" + std::to_string(net) +
                "\" md:prod=\"1\" md:cons=\"1\" md:delay=\"" + (closing ? "1" : "0") +
                "\"><md:from md:unit=\"actor_" + std::to_string(net) +
                "\" md:con=\"sum\"/><md:to md:unit=\"actor_" + std::to_string(closing ? 0 : net + 1) +
                "\" md:con=\"" + (closing ? "summand2" : "summand1") + "\"/></md:edge>";
    }
    return text + "</md:edges></md:sdf></md:sdfs><md:sfcs/></md:model>";
}

class ProjectFile : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        project_file::loadInstalledTables(stagedData());
        if (m_text.empty())
            m_text = generatedProject();
    }

protected:
    static std::string m_text;
    util::XmlSerializer m_serializer;
};

std::string ProjectFile::m_text;

BENCHMARK_DEFINE_F(ProjectFile, ParseAndValidate)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(project_file::parseText(m_serializer, m_text));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * m_text.size()));
}

BENCHMARK_DEFINE_F(ProjectFile, Load)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(project_file::read(*project_file::parseText(m_serializer, m_text)));
}

BENCHMARK_DEFINE_F(ProjectFile, Save)(benchmark::State& state) {
    const auto project = project_file::read(*project_file::parseText(m_serializer, m_text));
    for (auto _ : state) {
        const auto document = project_file::write(m_serializer, project);
        benchmark::DoNotOptimize(project_file::text(m_serializer, document.get()));
    }
}

} // namespace

BENCHMARK_REGISTER_F(ProjectFile, ParseAndValidate)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, Load)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProjectFile, Save)->Unit(benchmark::kMillisecond);
