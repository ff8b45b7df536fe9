#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "QuestFileGenerator.h"
#include "questlint/QuestLint.h"

namespace {

using namespace inkvale;

// The generated chapter written once per size to a file of this process, as questlint
// reads files from disk like an author's run does.
std::map<int, std::string>& writtenFiles() {
    static std::map<int, std::string> paths;
    return paths;
}

const std::string& questFilePath(int steps) {
    std::string& path = writtenFiles()[steps];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() /
                ("inkvale-questlint-bench-" + std::to_string(::getpid()) + "-" +
                 std::to_string(steps) + ".xml"))
                   .string();
        std::ofstream(path, std::ios::binary) << bench::generateQuestFile(steps);
    }
    return path;
}

// An author's plain run (`questlint FILE`): read, build, every check, long words included.
// The generated file is sound, so anything but exit code 0 means the run measured the wrong
// thing.
void BM_QuestlintCheck(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    const std::vector<std::string> args{questFilePath(steps)};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = QuestLint::run(args, out, err);
        if (code != 0) {
            state.SkipWithError(
                ("questlint exit " + std::to_string(code) + ": " + err.str().substr(0, 300))
                    .c_str());
            break;
        }
    }
    state.SetComplexityN(steps);
}
BENCHMARK(BM_QuestlintCheck)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [steps, path] : writtenFiles()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return 0;
}
