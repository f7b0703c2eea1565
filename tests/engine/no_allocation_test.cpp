// The engine allocates nothing once it is built: every screen, restart and
// pattern runs on the storage it started with. A counting global operator
// new sees every allocation in this executable, which is why it is built
// apart from the other tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "headless/headless_runner.hpp"
#include "run/key_script.hpp"
#include "shell/engine.hpp"

namespace {
bool counting = false;
long allocations = 0;

void* allocate(std::size_t size, std::size_t alignment) {
  if (counting) ++allocations;
  if (size == 0) size = 1;
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new[](std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
  return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace ml {
namespace {

struct ScriptedRun {
  const char* what;
  const char* script;
  uint32_t ticks;
};

// Long enough for auto steps (every 512 frames) and for every screen the
// keys lead through, restarts included.
constexpr ScriptedRun kRuns[] = {
    {"auto design", "Enter", 5'000},
    {"pattern keys", "Enter @100 F @600 Q @1100 ' @1600 i @2100 x @2600 ~ @3100 A "
                     "@3600 3 @4100 Space @4600 Enter @5100 PgUp", 5'600},
    {"text screens and restarts", "F1 Enter Enter @200 F1 Enter @400 H @700 Esc Enter "
                                  "@1300 Esc Y Enter @1900 Esc F1 Enter @2400 E", 3'000},
};

TEST(NoAllocation, RunsAllocateNothingOnceTheEngineIsBuilt) {
  for (const ScriptedRun& run : kRuns) {
    std::vector<ScheduledKey> keys;
    std::string error;
    ASSERT_TRUE(parse_key_script(run.script, keys, error)) << error;
    EngineDriver driver({.seed = 1, .keys = std::move(keys), .tick_limit = run.ticks});

    allocations = 0;
    counting = true;
    drive_headless(driver);
    counting = false;

    EXPECT_EQ(driver.engine().ticks(), run.ticks) << run.what;
    EXPECT_EQ(allocations, 0) << run.what;
  }
}

// The counter itself works, or the test above would prove nothing.
TEST(NoAllocation, TheCounterSeesAllocations) {
  allocations = 0;
  counting = true;
  auto p = std::make_unique<std::string>(100, 'x');
  counting = false;
  EXPECT_EQ(allocations, 2);
}

}  // namespace
}  // namespace ml
