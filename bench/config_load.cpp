// Reading the configuration against the floor of TinyXML parsing the same file alone.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

#include "AppConfig.h"
#include "Text/WideText.h"

namespace {

const std::string kFixture = BRACKENMOOR_SOURCE_DIR "/tests/data/config/config.xml";

void BM_TinyXmlParseOnly(benchmark::State& state) {
  for (auto _ : state) {
    // The document lives for one iteration, so building it and freeing its nodes count in the
    // floor's time.
    TiXmlDocument doc;
    if (!doc.LoadFile(kFixture.c_str(), TIXML_ENCODING_UTF8)) {
      state.SkipWithError("fixture not readable");
      // SkipWithError only marks the run as failed; the return is what leaves the loop.
      return;
    }
    benchmark::DoNotOptimize(doc.RootElement());
  }
}
BENCHMARK(BM_TinyXmlParseOnly);

void BM_AppConfigLoadFromXml(benchmark::State& state) {
  const std::wstring path = text::Utf8ToWide(kFixture);
  // Made once, like the path, outside the timing: from the second iteration on, LoadFromXml runs
  // on a config that has already been loaded.
  AppConfig config;
  for (auto _ : state) {
    if (!config.LoadFromXml(path.c_str())) {
      state.SkipWithError("fixture not readable");
      return;
    }
    benchmark::DoNotOptimize(config.GetFonts().data());
  }
}
BENCHMARK(BM_AppConfigLoadFromXml);

}  // namespace
