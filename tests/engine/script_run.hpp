/*
 * Parses a key script, drives an engine through it inside the constructor, and keeps the trace
 * text for queries afterwards. Each query splits that text afresh, so a test can look at the whole
 * run, one tick or a call prefix in whatever order it likes.
 */
#pragma once
// Runs the engine on a key script, as a headless run does, collecting the
// call trace.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "headless/headless_runner.hpp"
#include "run/engine_driver.hpp"
#include "run/key_script.hpp"
#include "shell/engine.hpp"

namespace ml::test {

struct ScriptRun {
  std::string out;
  // Takes the address of out, so out must be declared first; driver comes later and is thus
  // destroyed before the trace its engine was given.
  std::unique_ptr<Trace> trace = std::make_unique<Trace>(&out);
  std::unique_ptr<EngineDriver> driver;
  Engine* engine = nullptr;
  int status = -1;

  ScriptRun(uint16_t seed, std::string_view script,
            std::optional<uint32_t> ticks = std::nullopt) {
    std::vector<ScheduledKey> keys;
    std::string error;
    EXPECT_TRUE(parse_key_script(script, keys, error)) << error;
    driver = std::make_unique<EngineDriver>(
        DriverSettings{.seed = seed, .keys = std::move(keys), .tick_limit = ticks});
    engine = &driver->engine();
    engine->set_trace(trace.get());
    status = drive_headless(*driver);
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  // The lines from the first "tick N" up to (not including) "tick N+1".
  std::vector<std::string> tick_lines(uint32_t n) const {
    std::vector<std::string> v;
    bool in_tick = false;
    const std::string start = "tick " + std::to_string(n);
    for (const std::string& l : lines()) {
      if (l.rfind("tick ", 0) == 0) {
        if (in_tick) break;
        // The whole line has to match, or asking for tick 1 would also select tick 10.
        in_tick = l == start;
        continue;
      }
      if (in_tick) v.push_back(l);
    }
    return v;
  }
  std::size_t count(std::string_view prefix) const {
    std::size_t n = 0;
    // rfind from position 0 matches only at the start of the line, and the comparison adds 0 or 1.
    for (const std::string& l : lines()) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

}  // namespace ml::test
