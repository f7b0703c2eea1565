/*
 * Carries the saver's speed and seed between the registry and the settings dialog. The dialog's
 * procedure fills its fields from load_saver_settings and, on OK, checks both fields, stores them
 * and closes. Ranges are checked on loading as well as on typing, because other programs can write
 * to the registry key too.
 */
#include "win32/saver_settings.hpp"

#include <cstdio>
#include <string>

#include "win32/resource_ids.h"

namespace ml {

namespace {
constexpr const char* kKey = "Software\\moirelight";

// A value of another type is refused. So is one longer than four bytes, for which the query
// returns an error instead of ERROR_SUCCESS.
bool read_dword(HKEY key, const char* name, DWORD& value) {
  DWORD type = 0, size = sizeof value;
  return ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
             ERROR_SUCCESS &&
         type == REG_DWORD;
}

// A number typed into the dialog, within [low, high]; false otherwise.
bool read_field(HWND dialog, int id, uint32_t low, uint32_t high, uint32_t& value) {
  char text[16] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  char* end = nullptr;
  const unsigned long v = std::strtoul(text, &end, 10);
  // strtoul gives 0 for empty text, which would pass as a seed, so emptiness is tested separately.
  // *end catches leftovers: "60x" stops at the x and is refused.
  if (text[0] == 0 || *end != 0 || v < low || v > high) return false;
  value = static_cast<uint32_t>(v);
  return true;
}

INT_PTR CALLBACK dialog_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      const SaverSettings s = load_saver_settings();
      ::SetDlgItemInt(dialog, IDC_SPEED, static_cast<UINT>(s.speed_hz), FALSE);
      ::SetDlgItemInt(dialog, IDC_SEED, s.seed, FALSE);
      // TRUE lets Windows give the keyboard focus to the dialog's first control.
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        SaverSettings s;
        uint32_t speed = 0, seed = 0;
        if (!read_field(dialog, IDC_SPEED, SaverSettings::kMinSpeed, SaverSettings::kMaxSpeed,
                        speed)) {
          ::MessageBoxA(dialog, "The speed is a whole number from 10 to 240.", "moirelight",
                        MB_OK | MB_ICONWARNING);
          // Returning without EndDialog keeps the dialog open, so the number can be corrected.
          return TRUE;
        }
        if (!read_field(dialog, IDC_SEED, 0, 65535, seed)) {
          ::MessageBoxA(dialog, "The seed is a whole number from 0 to 65535.", "moirelight",
                        MB_OK | MB_ICONWARNING);
          return TRUE;
        }
        s.speed_hz = speed;
        s.seed = static_cast<uint16_t>(seed);
        if (!store_saver_settings(s)) {
          ::MessageBoxA(dialog, "The settings could not be saved in the registry.",
                        "moirelight", MB_OK | MB_ICONERROR);
          return TRUE;
        }
        ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default: break;
  }
  // FALSE leaves the message to the dialog manager's own handling.
  return FALSE;
}
}  // namespace

// Starts from the defaults and replaces each value on its own: a stored speed of 500 with a seed
// of 7 gives 60 and 7.
SaverSettings load_saver_settings() {
  SaverSettings s;
  HKEY key;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return s;
  DWORD v = 0;
  if (read_dword(key, "Speed", v) && v >= SaverSettings::kMinSpeed &&
      v <= SaverSettings::kMaxSpeed)
    s.speed_hz = v;
  if (read_dword(key, "Seed", v) && v <= 65535) s.seed = static_cast<uint16_t>(v);
  ::RegCloseKey(key);
  return s;
}

bool store_saver_settings(const SaverSettings& s) {
  HKEY key;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
    return false;
  // The registry holds whole numbers, so the cast drops a fraction: 59.5 is stored as 59.
  const DWORD speed = static_cast<DWORD>(s.speed_hz), seed = s.seed;
  // If the speed cannot be written the seed is not tried, and the key is closed either way.
  const bool ok = ::RegSetValueExA(key, "Speed", 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&speed), sizeof speed) ==
                      ERROR_SUCCESS &&
                  ::RegSetValueExA(key, "Seed", 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&seed), sizeof seed) ==
                      ERROR_SUCCESS;
  ::RegCloseKey(key);
  return ok;
}

int run_settings_dialog(HWND owner) {
  const INT_PTR r = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SETTINGS),
                                      owner, dialog_proc, 0);
  // -1 means the dialog could not be created. OK and Cancel both count as success.
  if (r == -1) {
    std::fprintf(stderr, "moirelight: cannot open the settings dialog (error %lu)\n",
                 ::GetLastError());
    return 1;
  }
  return 0;
}

}  // namespace ml
