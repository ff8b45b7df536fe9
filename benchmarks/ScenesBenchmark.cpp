/*
 * Times how long it takes to build an element tree from a template, with the template read again
 * for each tree and with it kept in the cache. `instantiate` holds the one timed loop, and a flag
 * decides whether the cache is cleared before each tree. The benchmarks come in pairs that differ
 * only in that flag, so the gap between the two figures is the cost of reading. One pair uses a
 * quest row held in memory, the other a dialog box from the content folder on disk.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/DiskContentFiles.h"
#include "platform/MemoryContentFiles.h"
#include "platform/Process.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/LayoutLoader.h"
#include "platform/scenes/TemplateCache.h"

namespace {

using namespace inkvale;

// One row of a quest list, as the catalogue screen makes dozens of: a frame with a layout,
// a cover, a title, a description, a price with an icon, a button with a label and a
// nested badge template (15 elements, 30 components).
constexpr const char* ROW = R"(<template>
  <element name="QuestRow">
    <rect anchor="0,1" pivot="0,1" size="1000,220"/>
    <layoutElement preferredHeight="220" flexibleWidth="1"/>
    <horizontalLayout padding="20,20,10,10" spacing="16" expandWidth="false"/>
    <image sprite="Images/Interface/RowFrame" sliced="true" color="#FFFFFFEE"/>
    <element name="Cover">
      <layoutElement preferredWidth="180" preferredHeight="200"/>
      <image sprite="Images/Covers/Default"/>
    </element>
    <element name="Texts">
      <layoutElement flexibleWidth="1"/>
      <verticalLayout spacing="6" expandHeight="false"/>
      <element name="Title">
        <layoutElement preferredHeight="60"/>
        <text font="serif" size="44" bestFitMax="48" color="#2B1D12" bold="true">Маяк на краю</text>
      </element>
      <element name="Description">
        <layoutElement preferredHeight="90"/>
        <text size="30" color="#4A3B2C">Смотритель маяка слышит голоса в тумане и решает их найти.</text>
      </element>
      <element name="Price">
        <horizontalLayout spacing="8" expandWidth="false"/>
        <element name="Icon"><layoutElement preferredWidth="40"/><image sprite="Images/Interface/Ink"/></element>
        <element name="Amount"><layoutElement preferredWidth="120"/><text size="32">120</text></element>
      </element>
    </element>
    <element name="Play">
      <layoutElement preferredWidth="200" preferredHeight="120"/>
      <image sprite="Images/Interface/Button" sliced="true"/>
      <button/>
      <animator><param name="isPressed" transition="press"/></animator>
      <element name="Label"><rect stretch="true"/><text size="36" align="center">Читать</text></element>
    </element>
    <instance template="Prefabs/Badge" name="Badge"><rect anchor="1,1" pivot="1,1" size="80,80"/></instance>
  </element>
</template>)";

// `ROW` places this template through its `instance` element, so a row cannot be built from `ROW`
// alone.
constexpr const char* BADGE = R"(<template>
  <element name="Badge">
    <image sprite="Images/Interface/Badge"/>
    <element name="Count"><rect stretch="true"/><text size="28" align="center">3</text></element>
  </element>
</template>)";

// `files` is bound to the resources for the whole run, so each caller keeps it in a local that
// outlives this call.
void instantiate(benchmark::State& state, const ContentFiles& files, const char* path,
                 bool readEachTime) {
    const Process process;
    // Binding comes before the first load, which has to find the template. That load is made once
    // outside the timing and its tree dropped, so the runs from the cache never include a first
    // read.
    Resources::current().bind(files);
    (void)LayoutLoader::instantiate(path);
    for (auto _ : state) {
        // The clear is inside the timed loop, so its own small cost counts towards the reading
        // figure.
        if (readEachTime) {
            TemplateCache::current().clear();
        }
        // The tree is local to the iteration, so destroying it is timed along with building it, in
        // both variants.
        auto tree = LayoutLoader::instantiate(path);
        benchmark::DoNotOptimize(tree.get());
    }
}

// The files are stored under the lower-case folder with the extension, while templates are asked
// for as `Prefabs/QuestRow`; the names here must keep the form that the lookup turns such a path
// into.
MemoryContentFiles rowFiles() {
    MemoryContentFiles files;
    files.addFile("prefabs/QuestRow.xml", ROW);
    files.addFile("prefabs/Badge.xml", BADGE);
    return files;
}

void BM_QuestRowReadEachTime(benchmark::State& state) {
    const MemoryContentFiles files = rowFiles();
    instantiate(state, files, "Prefabs/QuestRow", true);
}
BENCHMARK(BM_QuestRowReadEachTime);

void BM_QuestRowFromBlueprint(benchmark::State& state) {
    const MemoryContentFiles files = rowFiles();
    instantiate(state, files, "Prefabs/QuestRow", false);
}
BENCHMARK(BM_QuestRowFromBlueprint);

// The shipped dialog box, when the content has it.
void dialogBox(benchmark::State& state, bool readEachTime) {
    const DiskContentFiles files(INKVALE_CONTENT_DIR);
    {
        // A process of its own just for the check; the scope ends it before `instantiate` creates
        // another and binds the files again.
        const Process probe;
        Resources::current().bind(files);
        if (!Resources::current().exists(ResourceKind::Template, "Prefabs/CanvasDialogBox")) {
            // Reports the benchmark as skipped with a reason and returns before any timing, so the
            // other benchmarks still run when the dialog box is absent.
            state.SkipWithError("content/prefabs/CanvasDialogBox.xml is not there");
            return;
        }
    }
    instantiate(state, files, "Prefabs/CanvasDialogBox", readEachTime);
}

void BM_DialogBoxReadEachTime(benchmark::State& state) {
    dialogBox(state, true);
}
BENCHMARK(BM_DialogBoxReadEachTime);

// The template has already been loaded by the untimed first call, so this measures building the
// elements without reading the file.
void BM_DialogBoxFromBlueprint(benchmark::State& state) {
    dialogBox(state, false);
}
BENCHMARK(BM_DialogBoxFromBlueprint);

}  // namespace

BENCHMARK_MAIN();
