#include "keyboard/pc_keyboard.hpp"

#include <string_view>

namespace ml {

namespace {

// One column of the table: nothing, a character, an extended key, or the
// character that text input brings.
using Code = uint16_t;
constexpr Code kNone = 0;
constexpr Code kText = 0xFFFF;
constexpr Code ch(uint8_t c) { return c; }
constexpr Code ext(uint8_t scan) { return static_cast<Code>(0x100 | scan); }

struct KeyCodes {
  Code plain = kNone, shift = kNone, ctrl = kNone, alt = kNone;
  bool keypad = false;  // Num Lock (inverted by Shift) turns it into text
};

// The letter rows of the PC keyboard: each letter's scan code follows from
// its place, Q at 16, A at 30, Z at 44.
struct LetterRow {
  std::string_view letters;
  uint8_t first_scan;
};
constexpr LetterRow kLetterRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

constexpr std::array<uint8_t, 26> make_letter_scans() {
  std::array<uint8_t, 26> scans{};
  for (const LetterRow& row : kLetterRows)
    for (std::size_t i = 0; i < row.letters.size(); ++i)
      scans[row.letters[i] - 'a'] = static_cast<uint8_t>(row.first_scan + i);
  return scans;
}
constexpr std::array<uint8_t, 26> kLetterScans = make_letter_scans();

constexpr KeyCodes letter_codes(int index) {
  return {kText, kText, ch(static_cast<uint8_t>(index + 1)), ext(kLetterScans[index])};
}

// Punctuation of the main block: Ctrl gives a control character on some,
// Alt gives 0 and the key's scan code.
struct PunctuationKey {
  uint16_t usage;
  Code ctrl;
  uint8_t scan;
};
constexpr PunctuationKey kPunctuation[] = {
    {hid::kLeftBracket, ch(27), 26}, {hid::kRightBracket, ch(29), 27},
    {hid::kBackslash, ch(28), 43},   {hid::kSemicolon, kNone, 39},
    {hid::kApostrophe, kNone, 40},   {hid::kGrave, kNone, 41},
    {hid::kComma, kNone, 51},        {hid::kPeriod, kNone, 52},
    {hid::kSlash, kNone, 53},
};

// The navigation block: plain and shifted, with Ctrl, with Alt.
struct NavigationKey {
  uint16_t usage;
  uint16_t keypad_usage;
  uint8_t plain, ctrl, alt;
};
constexpr NavigationKey kNavigation[] = {
    {hid::kInsert, hid::kKeypad0, 82, 146, 162},
    {hid::kDelete, hid::kKeypadPeriod, 83, 147, 163},
    {hid::kHome, hid::kKeypad1 + 6, 71, 119, 151},
    {hid::kEnd, hid::kKeypad1 + 0, 79, 117, 159},
    {hid::kPageUp, hid::kKeypad1 + 8, 73, 132, 153},
    {hid::kPageDown, hid::kKeypad1 + 2, 81, 118, 161},
    {hid::kUp, hid::kKeypad1 + 7, 72, 141, 152},
    {hid::kDown, hid::kKeypad1 + 1, 80, 145, 160},
    {hid::kLeft, hid::kKeypad1 + 3, 75, 115, 155},
    {hid::kRight, hid::kKeypad1 + 5, 77, 116, 157},
};

constexpr std::array<KeyCodes, hid::kCount> make_table() {
  // Keys the table does not name (a layout's extra keys among them) type
  // whatever text they bring.
  std::array<KeyCodes, hid::kCount> t{};
  t.fill({kText, kText});
  for (int i = 0; i < 26; ++i) t[hid::kA + i] = letter_codes(i);

  // Alt with the digit row, - and = gives 120-131 rather than scan codes.
  for (int i = 0; i < 10; ++i)
    t[hid::k1 + i] = {kText, kText, kNone, ext(static_cast<uint8_t>(120 + i))};
  t[hid::k1 + 1].ctrl = ext(3);  // Ctrl+2 is the NUL character
  t[hid::k1 + 5].ctrl = ch(30);
  t[hid::kMinus] = {kText, kText, ch(31), ext(130)};
  t[hid::kEquals] = {kText, kText, kNone, ext(131)};
  for (const PunctuationKey& p : kPunctuation) t[p.usage] = {kText, kText, p.ctrl, ext(p.scan)};
  t[hid::kSpace] = {kText, kText, ch(32), ch(32)};

  t[hid::kEnter] = {ch(13), ch(13), ch(10), ext(28)};
  t[hid::kKeypadEnter] = {ch(13), ch(13), ch(10), ext(166)};
  t[hid::kEscape] = {ch(27), ch(27), ch(27), ext(1)};
  t[hid::kBackspace] = {ch(8), ch(8), ch(127), ext(14)};
  t[hid::kTab] = {ch(9), ext(15), ext(148), ext(165)};

  // F1-F10 count up from 59, and again from 84 with Shift, 94 with Ctrl,
  // 104 with Alt; F11 and F12 came later and sit at 133-140.
  for (int i = 0; i < 10; ++i)
    t[hid::kF1 + i] = {ext(static_cast<uint8_t>(59 + i)), ext(static_cast<uint8_t>(84 + i)),
                       ext(static_cast<uint8_t>(94 + i)), ext(static_cast<uint8_t>(104 + i))};
  for (int i = 0; i < 2; ++i)
    t[hid::kF1 + 10 + i] = {
        ext(static_cast<uint8_t>(133 + i)), ext(static_cast<uint8_t>(135 + i)),
        ext(static_cast<uint8_t>(137 + i)), ext(static_cast<uint8_t>(139 + i))};

  for (const NavigationKey& n : kNavigation) {
    t[n.usage] = {ext(n.plain), ext(n.plain), ext(n.ctrl), ext(n.alt)};
    // Alt with the keypad composes character codes on a PC; not here.
    t[n.keypad_usage] = {ext(n.plain), ext(n.plain), ext(n.ctrl), kNone, true};
  }
  t[hid::kKeypad1 + 4] = {kNone, kNone, kNone, kNone, true};  // keypad 5
  // Keypad / * - + type their characters; Ctrl and Alt have codes of their own.
  t[84] = {kText, kText, ext(149), ext(164)};
  t[85] = {kText, kText, ext(150), ext(55)};
  t[86] = {kText, kText, ext(142), ext(74)};
  t[87] = {kText, kText, ext(144), ext(78)};
  return t;
}
constexpr std::array<KeyCodes, hid::kCount> kTable = make_table();

PcKeyDown deliver(Code code) {
  if (code == kText) return {{}, true};
  if (code == kNone) return {};
  if (code & 0x100) return {PcKeystroke::extended(static_cast<uint8_t>(code & 0xFF)), false};
  return {PcKeystroke::character(static_cast<uint8_t>(code)), false};
}

}  // namespace

PcKeyDown pc_key_down(uint16_t usage, char32_t layout_char, uint8_t mods) {
  const bool shift = mods & kModShift, ctrl = mods & kModCtrl, alt = mods & kModAlt;
  KeyCodes codes = usage < hid::kCount ? kTable[usage] : KeyCodes{kText, kText};
  // Ctrl and Alt combine with the letter the layout shows on the key.
  if (layout_char >= 'A' && layout_char <= 'Z') layout_char += 'a' - 'A';
  if (layout_char >= 'a' && layout_char <= 'z')
    codes = letter_codes(static_cast<int>(layout_char - 'a'));

  if (ctrl && alt) {
    // Ctrl+Alt is how some desktops report AltGr: the layout's third
    // characters come as text. Other keys answer as with Alt alone.
    if (codes.plain == kText) return {{}, true};
    return deliver(codes.alt);
  }
  if (alt) return deliver(codes.alt);
  if (ctrl) return deliver(codes.ctrl);
  if (codes.keypad && ((mods & kModNumLock) != 0) != shift) return {{}, true};
  return deliver(shift ? codes.shift : codes.plain);
}

PcKeystroke pc_text_char(char32_t c) {
  if (c >= 32 && c <= 126) return PcKeystroke::character(static_cast<uint8_t>(c));
  return {};
}

bool push_keystroke(KeyBuffer& buffer, const PcKeystroke& stroke) {
  switch (stroke.size) {
    case 0: return true;
    case 1: return buffer.push(stroke.chars[0]);
    default: return buffer.push_pair(stroke.chars[0], stroke.chars[1]);
  }
}

}  // namespace ml
