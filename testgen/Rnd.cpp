#include "Rnd.h"

#include <atomic>
#include <chrono>

namespace testgen {
namespace {

// SplitMix64's finaliser: spreads close inputs (successive nanosecond
// readings, successive counts) over the whole 64 bits.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

SeedSource& Source() {
  static SeedSource source;
  return source;
}

}  // namespace

std::uint64_t ClockSeed() {
  static std::atomic<std::uint64_t> counter{0};
  using namespace std::chrono;
  const auto fine = static_cast<std::uint64_t>(steady_clock::now().time_since_epoch().count());
  // The wall clock tells runs apart whose steady clocks happen to agree.
  const auto wall = static_cast<std::uint64_t>(system_clock::now().time_since_epoch().count());
  return Mix(fine ^ Mix(wall) ^ Mix(Mix(counter.fetch_add(1, std::memory_order_relaxed))));
}

SeedSource SetSeedSource(SeedSource source) {
  SeedSource old = std::move(Source());
  Source() = std::move(source);
  return old;
}

void Rnd::Randomize() { gen_.seed(Source() ? Source()() : ClockSeed()); }

double Rnd::Next() {
  // The top 53 bits as a fraction: exact, and never 1.
  return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

}  // namespace testgen
