#pragma once
// The builder's random numbers: uniform in [0, 1), seeded anew from the
// clock at the start of every page's draw. The answer shuffle continues the
// sequence without seeding.
#include <cstdint>
#include <functional>
#include <random>

namespace testgen {

using SeedSource = std::function<std::uint64_t()>;

// A seed from the clock: nanoseconds of a fine clock mixed with a counter, so
// that two seeds taken within one clock tick (or one millisecond) still differ.
[[nodiscard]] std::uint64_t ClockSeed();

// For tests only: replaces where Randomize takes its seeds from (an empty
// source restores the clock) and returns the previous source. The program
// never sets one, so it never draws from a fixed seed.
SeedSource SetSeedSource(SeedSource source);

class Rnd {
 public:
  // Seeds the generator anew from the seed source (the clock).
  void Randomize();
  // The next number r, 0 <= r < 1.
  [[nodiscard]] double Next();

 private:
  std::mt19937_64 gen_;
};

}  // namespace testgen
