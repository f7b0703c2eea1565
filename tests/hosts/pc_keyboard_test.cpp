#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard/host_keys.hpp"
#include "keyboard/pc_keyboard.hpp"

namespace ml {
namespace {

constexpr uint8_t S = kModShift, C = kModCtrl, A = kModAlt, N = kModNumLock;

// A key going down as the window sees it: usage, the layout's character on
// the key, modifiers, and the text input the desktop sends after it.
struct Case {
  const char* what;
  uint16_t usage;
  char32_t layout;
  uint8_t mods;
  const char* text;
  std::vector<uint8_t> expected;
};

// The characters the window puts into the keyboard buffer for one key.
std::vector<uint8_t> typed(const Case& c) {
  KeyBuffer buffer;
  if (host_action(c.usage, c.mods) != HostAction::None) return {};
  const PcKeyDown down = pc_key_down(c.usage, c.layout, c.mods);
  push_keystroke(buffer, down.stroke);
  if (down.text_follows)
    for (const char* t = c.text; *t; ++t) push_keystroke(buffer, pc_text_char(static_cast<unsigned char>(*t)));
  std::vector<uint8_t> out;
  while (!buffer.empty()) out.push_back(buffer.pop());
  return out;
}

uint16_t letter(char c) { return static_cast<uint16_t>(hid::kA + (c - 'a')); }
uint16_t fkey(int n) { return static_cast<uint16_t>(hid::kF1 + n - 1); }
uint16_t digit(int d) { return static_cast<uint16_t>(d == 0 ? hid::k0 : hid::k1 + d - 1); }
uint16_t keypad(int d) { return static_cast<uint16_t>(d == 0 ? hid::kKeypad0 : hid::kKeypad1 + d - 1); }

TEST(PcKeyboard, KeysDeliverWhatAPcKeyboardRoutineReturns) {
  const std::vector<Case> cases = {
      // Printable characters come once, from text input, layout and Shift applied.
      {"a", letter('a'), 'a', 0, "a", {'a'}},
      {"Shift+a", letter('a'), 'a', S, "A", {'A'}},
      {"Shift+1 on a US layout", digit(1), '1', S, "!", {'!'}},
      {"AZERTY: the key at Q types a", letter('q'), 'a', 0, "a", {'a'}},
      {"space", hid::kSpace, ' ', 0, " ", {32}},
      {"non-ASCII text is dropped", letter('e'), 'e', 0, "\xC3\xA9", {}},
      {"a layout's extra key types its text", 100, '<', 0, "<", {'<'}},
      {"Num Lock on: keypad 7 types 7", keypad(7), 0, N, "7", {'7'}},
      // Control keys.
      {"Enter", hid::kEnter, '\r', 0, "", {13}},
      {"keypad Enter", hid::kKeypadEnter, 0, 0, "", {13}},
      {"Esc", hid::kEscape, 27, 0, "", {27}},
      {"Tab", hid::kTab, '\t', 0, "", {9}},
      {"Backspace", hid::kBackspace, 8, 0, "", {8}},
      {"Shift+Tab", hid::kTab, '\t', S, "", {0, 15}},
      {"Ctrl+Enter", hid::kEnter, '\r', C, "", {10}},
      {"Ctrl+Backspace", hid::kBackspace, 8, C, "", {127}},
      // Ctrl+letter 1-26, by the layout's letter; text input is not taken.
      {"Ctrl+a", letter('a'), 'a', C, "", {1}},
      {"Ctrl+Shift+z", letter('z'), 'z', C | S, "", {26}},
      {"Ctrl+m on the key AZERTY puts m on", hid::kSemicolon, 'm', C, "", {13}},
      {"Ctrl+[ is Esc", hid::kLeftBracket, '[', C, "", {27}},
      // Alt+letters by scan code: Q 16 ... P 25, A 30 ... L 38, Z 44 ... M 50.
      {"Alt+q", letter('q'), 'q', A, "q", {0, 16}},
      {"Alt+p", letter('p'), 'p', A, "p", {0, 25}},
      {"Alt+a", letter('a'), 'a', A, "a", {0, 30}},
      {"Alt+l", letter('l'), 'l', A, "l", {0, 38}},
      {"Alt+z", letter('z'), 'z', A, "z", {0, 44}},
      {"Alt+m", letter('m'), 'm', A, "m", {0, 50}},
      {"Alt+Shift+h", letter('h'), 'h', A | S, "H", {0, 35}},
      {"Alt+1", digit(1), '1', A, "1", {0, 120}},
      {"Alt+0", digit(0), '0', A, "0", {0, 129}},
      {"Alt+-", hid::kMinus, '-', A, "-", {0, 130}},
      {"Alt+=", hid::kEquals, '=', A, "=", {0, 131}},
      // AltGr reported as Ctrl+Alt types the layout's third character.
      {"AltGr+q on a German layout", letter('q'), 'q', C | A, "@", {'@'}},
      // Function keys.
      {"F1", fkey(1), 0, 0, "", {0, 59}},
      {"F10", fkey(10), 0, 0, "", {0, 68}},
      {"Shift+F1", fkey(1), 0, S, "", {0, 84}},
      {"Shift+F10", fkey(10), 0, S, "", {0, 93}},
      {"Ctrl+F1", fkey(1), 0, C, "", {0, 94}},
      {"Ctrl+F9", fkey(9), 0, C, "", {0, 102}},
      {"Alt+F1", fkey(1), 0, A, "", {0, 104}},
      {"Alt+F10", fkey(10), 0, A, "", {0, 113}},
      {"F11", fkey(11), 0, 0, "", {0, 133}},
      {"F12", fkey(12), 0, 0, "", {0, 134}},
      {"Shift+F11", fkey(11), 0, S, "", {0, 135}},
      {"Alt+F12", fkey(12), 0, A, "", {0, 140}},
      // Navigation keys, and the keypad's with Num Lock off.
      {"Home", hid::kHome, 0, 0, "", {0, 71}},
      {"Up", hid::kUp, 0, 0, "", {0, 72}},
      {"PgUp", hid::kPageUp, 0, 0, "", {0, 73}},
      {"Left", hid::kLeft, 0, 0, "", {0, 75}},
      {"Right", hid::kRight, 0, 0, "", {0, 77}},
      {"End", hid::kEnd, 0, 0, "", {0, 79}},
      {"Down", hid::kDown, 0, 0, "", {0, 80}},
      {"PgDn", hid::kPageDown, 0, 0, "", {0, 81}},
      {"Ins", hid::kInsert, 0, 0, "", {0, 82}},
      {"Del", hid::kDelete, 0, 0, "", {0, 83}},
      {"Shift+Home", hid::kHome, 0, S, "", {0, 71}},
      {"Ctrl+Home", hid::kHome, 0, C, "", {0, 119}},
      {"keypad 7", keypad(7), 0, 0, "", {0, 71}},
      {"keypad 8", keypad(8), 0, 0, "", {0, 72}},
      {"keypad 3", keypad(3), 0, 0, "", {0, 81}},
      {"keypad 0", keypad(0), 0, 0, "", {0, 82}},
      {"keypad .", hid::kKeypadPeriod, 0, 0, "", {0, 83}},
      {"keypad 5", keypad(5), 0, 0, "", {}},
      {"Shift inverts Num Lock", keypad(4), 0, N | S, "", {0, 75}},
      // Keys the window keeps, and modifiers alone, give the program nothing.
      {"Alt+Enter", hid::kEnter, '\r', A, "", {}},
      {"Ctrl+F11", fkey(11), 0, C, "", {}},
      {"Ctrl+F12", fkey(12), 0, C, "", {}},
      {"Ctrl+F7", fkey(7), 0, C, "", {}},
      {"Ctrl+F10", fkey(10), 0, C, "", {}},
      {"Pause", hid::kPause, 0, 0, "", {}},
      {"Print Screen", hid::kPrintScreen, 0, 0, "", {}},
      {"Shift alone", 225, 0, S, "", {}},
      {"Ctrl alone", 224, 0, C, "", {}},
      {"Alt alone", 226, 0, A, "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(typed(c), c.expected) << c.what;
}

TEST(PcKeyboard, HostKeysNameTheirActions) {
  EXPECT_EQ(host_action(hid::kEnter, kModAlt), HostAction::ToggleFullscreen);
  EXPECT_EQ(host_action(hid::kPause, 0), HostAction::TogglePause);
  EXPECT_EQ(host_action(hid::kPrintScreen, kModShift), HostAction::Screenshot);
  EXPECT_EQ(host_action(fkey(11), kModCtrl), HostAction::Slower);
  EXPECT_EQ(host_action(fkey(12), kModCtrl), HostAction::Faster);
  EXPECT_EQ(host_action(fkey(7), kModCtrl), HostAction::ToggleRecording);
  EXPECT_EQ(host_action(fkey(7), 0), HostAction::None);
  EXPECT_EQ(host_action(fkey(10), kModCtrl), HostAction::SwitchScaling);
  EXPECT_EQ(host_action(fkey(10), 0), HostAction::None);
  EXPECT_EQ(host_action(fkey(10), kModCtrl | kModAlt), HostAction::None);
  // The screenshot key desktops leave alone; F5 alone starts a pattern.
  EXPECT_EQ(host_action(fkey(5), kModCtrl), HostAction::Screenshot);
  EXPECT_EQ(host_action(fkey(5), 0), HostAction::None);
  EXPECT_EQ(host_action(fkey(5), kModCtrl | kModAlt), HostAction::None);
}

TEST(PcKeyboard, BufferHoldsFifteenKeystrokesAndTakesExtendedKeysWhole) {
  KeyBuffer buffer;
  buffer.set_limit(kPcKeyBufferKeys);
  for (int i = 0; i < 20; ++i) push_keystroke(buffer, PcKeystroke::character(static_cast<uint8_t>('a' + i)));
  ASSERT_EQ(buffer.size(), 15u);
  EXPECT_EQ(buffer.front(), 'a');  // the first keys stay, the later are lost

  // An extended key is one keystroke of two characters: fifteen of them
  // wait, thirty characters, and the sixteenth is lost whole.
  buffer.clear();
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(push_keystroke(buffer, PcKeystroke::extended(static_cast<uint8_t>(59 + i))), i < 15)
        << i;
  EXPECT_EQ(buffer.keystrokes(), 15u);
  ASSERT_EQ(buffer.size(), 30u);

  // Reading the 0 takes the keystroke out of the count; its scan code
  // still comes next, and a key typed meanwhile waits behind it.
  EXPECT_EQ(buffer.pop(), 0);
  EXPECT_EQ(buffer.keystrokes(), 14u);
  EXPECT_TRUE(push_keystroke(buffer, PcKeystroke::character('z')));
  EXPECT_FALSE(push_keystroke(buffer, PcKeystroke::character('y')));
  EXPECT_EQ(buffer.pop(), 59);
  EXPECT_EQ(buffer.keystrokes(), 15u);
  std::vector<uint8_t> rest;
  while (!buffer.empty()) rest.push_back(buffer.pop());
  ASSERT_EQ(rest.size(), 29u);
  EXPECT_EQ(rest[27], 73);  // the fifteenth extended key, then the 'z'
  EXPECT_EQ(rest[28], 'z');
  EXPECT_EQ(buffer.keystrokes(), 0u);
}

TEST(PcKeyboard, UnlimitedBufferStopsAtItsStorage) {
  // Without a keystroke limit, pairs fill the storage round the end of the
  // ring, and a pair that would not fit is refused whole.
  KeyBuffer buffer;
  for (uint8_t ch : {'a', 'b', 'x'}) buffer.push(ch);
  buffer.pop();
  buffer.pop();
  std::size_t pairs = 0;
  while (buffer.push_pair(0, static_cast<uint8_t>(pairs))) ++pairs;
  EXPECT_EQ(buffer.size(), KeyBuffer::kCapacity - 1);
  EXPECT_TRUE(buffer.push('c'));
  EXPECT_FALSE(buffer.push('d'));
  EXPECT_EQ(buffer.pop(), 'x');
  for (std::size_t i = 0; i < pairs; ++i) {
    ASSERT_EQ(buffer.pop(), 0);
    ASSERT_EQ(buffer.pop(), static_cast<uint8_t>(i));
  }
  EXPECT_EQ(buffer.pop(), 'c');
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer.keystrokes(), 0u);
}

}  // namespace
}  // namespace ml
