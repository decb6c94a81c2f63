// Writing and reading the bought-items record with 1,000 items, in memory and through the save store.
// scripts/bench_serialization_ratio times the same graph through mono's BinaryFormatter beside it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/serialization_manager.h"
#include "engine/core/background_writer.h"
#include "engine/core/paths.h"
#include "tests/engine/serialization/sample_records.h"

namespace {

using engine::serialization::BinaryFormatter;

void BM_WritePurchasedItems(benchmark::State& state) {
  const auto items = sample::Items(1000);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = BinaryFormatter::Serialize(items);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WritePurchasedItems)->Unit(benchmark::kMicrosecond);

void BM_ReadPurchasedItems(benchmark::State& state) {
  const std::string bytes = BinaryFormatter::Serialize(sample::Items(1000));
  for (auto _ : state) {
    auto read = BinaryFormatter::Deserialize<game::PurchasedItemsData>(bytes);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadPurchasedItems)->Unit(benchmark::kMicrosecond);

// Save and load through the files, including the flush of the atomic write.
void BM_SaveAndLoadFile(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "larkfield-bench-serialization";
  engine::Paths::SetPersistentDataPath(folder.string());
  const auto items = sample::Items(1000);
  for (auto _ : state) {
    game::SerializationManager::Save(items, game::PurchasedItemsData::kKey);
    engine::BackgroundWriter::WaitAll();  // on disk, so the load reads the file
    auto read = game::SerializationManager::LoadFile<game::PurchasedItemsData>(game::PurchasedItemsData::kKey);
    benchmark::DoNotOptimize(read);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAndLoadFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
