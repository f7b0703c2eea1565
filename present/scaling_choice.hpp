#pragma once
// Which fill a host's picture uses: the one the user chose (on the command
// line, or with the window's key, which then holds for the rest of the
// run), else the one that fits the output best.
#include <optional>

#include "present/layout.hpp"

namespace ml {

class ScalingChoice {
 public:
  explicit ScalingChoice(std::optional<Scaling> chosen = std::nullopt) : chosen_(chosen) {}

  Scaling for_output(int out_w, int out_h) const {
    return chosen_ ? *chosen_ : fitting_scaling(out_w, out_h);
  }
  // The other fill than the one an output of `out_w` x `out_h` shows now.
  void switch_over(int out_w, int out_h) {
    chosen_ = for_output(out_w, out_h) == Scaling::Sharp ? Scaling::Integer : Scaling::Sharp;
  }

 private:
  std::optional<Scaling> chosen_;
};

}  // namespace ml
