// Which keys a page leaves to the browser: its shortcuts, never a key that
// starts a pattern or answers a screen.
#include <gtest/gtest.h>

#include "keyboard/browser_keys.hpp"
#include "keyboard/host_keys.hpp"
#include "keyboard/pc_keyboard.hpp"
#include "patterns/key_table.hpp"

namespace ml {
namespace {

TEST(BrowserKeys, ShortcutsGoToTheBrowser) {
  const std::pair<uint16_t, uint8_t> cases[] = {
      {hid::kA + 17, kModCtrl},               // Ctrl+R reload
      {hid::kA + 11, kModCtrl},               // Ctrl+L address bar
      {hid::kEquals, kModCtrl},               // Ctrl+= zoom
      {hid::kMinus, kModCtrl},                // Ctrl+- zoom
      {hid::k0, kModCtrl},                    // Ctrl+0 zoom
      {hid::kA + 5, kModCtrl},                // Ctrl+F find
      {hid::kLeft, kModAlt},                  // Alt+Left back
      {hid::kA + 3, kModAlt},                 // Alt+D address bar
      {hid::kA + 8, kModCtrl | kModShift},    // Ctrl+Shift+I developer tools
      {hid::kF1 + 11, 0},                     // F12 developer tools
  };
  for (const auto& [usage, mods] : cases)
    EXPECT_TRUE(browser_keeps(usage, mods)) << usage << " mods " << int{mods};
}

// Every key that starts a pattern, F1 and Esc reach the program, bare or
// shifted, except F12.
TEST(BrowserKeys, TheProgramsKeysStayWithIt) {
  for (uint16_t usage = 0; usage < hid::kCount; ++usage) {
    for (const uint8_t mods : {uint8_t{0}, uint8_t{kModShift}}) {
      if (host_action(usage, mods) != HostAction::None) continue;
      const PcKeyDown down = pc_key_down(usage, 0, mods);
      const PcKeystroke s = down.stroke;
      const bool is_pattern = down.text_follows ||
          (s.size == 1 && find_pattern_key(false, s.chars[0])) ||
          (s.size == 2 && find_pattern_key(true, s.chars[1]));
      const bool is_screen_key = s.size == 1 && s.chars[0] == 27;  // Esc
      const bool is_f1 = s.size == 2 && s.chars[1] == 59;
      if (!(is_pattern || is_screen_key || is_f1)) continue;
      EXPECT_EQ(browser_keeps(usage, mods), usage == hid::kF1 + 11 && mods == 0) << usage;
    }
  }
  // AltGr reported as Ctrl+Alt types the layout's characters.
  EXPECT_FALSE(browser_keeps(hid::kA + 16, kModCtrl | kModAlt));
}

}  // namespace
}  // namespace ml
