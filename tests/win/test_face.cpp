/*
 * Makes a variant of a TrueType font with a chosen family name and chosen Windows ascent and
 * descent, and installs it while an InstalledFace lives. The font passes through as a byte string:
 * read from disk, patched in a copy, given a new naming table, then written to the Fonts folder,
 * registered and loaded. A font that cannot be read or patched becomes an empty string, which the
 * constructor refuses, leaving installed_ unset.
 */
#include "tests/win/test_face.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace wintest {
namespace {

constexpr wchar_t kFontsKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// Font files are big-endian: 00 01 02 03 reads as 0x00010203. The caller must ensure four bytes
// exist at `at`; the cast keeps bytes from 0x80 up from sign-extending.
std::uint32_t Read32(const std::string& data, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k)
    value = value << 8 | static_cast<unsigned char>(data[at + k]);
  return value;
}

void Write16(std::string& data, std::size_t at, unsigned value) {
  data[at] = static_cast<char>(value >> 8 & 0xFF);
  data[at + 1] = static_cast<char>(value & 0xFF);
}

void Write32(std::string& data, std::size_t at, std::uint32_t value) {
  Write16(data, at, value >> 16);
  Write16(data, at + 2, value & 0xFFFF);
}

void Append16(std::string& data, unsigned value) {
  data.resize(data.size() + 2);
  Write16(data, data.size() - 2, value);
}

// A naming table that calls the face `family`, in the Windows records GDI reads.
std::string NamingTable(const std::string& family) {
  std::string postScriptName;
  for (char c : family) {
    if (c != ' ')
      postScriptName += c;
  }
  const std::pair<unsigned, std::string> names[] = {
      {1, family}, {2, "Regular"}, {4, family}, {6, postScriptName}};
  std::string records, strings;
  for (const auto& [id, text] : names) {
    std::string utf16be;
    for (char c : text)
      Append16(utf16be, static_cast<unsigned char>(c));  // ASCII names only
    // One 12-byte record: Windows platform, Unicode BMP, US English, name id, length and offset in
    // bytes. The offset is taken before the text is appended, so a 17-letter family gets length 34
    // at offset 0, and "Regular" length 14 at offset 34.
    for (unsigned field : {3u, 1u, 0x409u, id, static_cast<unsigned>(utf16be.size()),
                           static_cast<unsigned>(strings.size())}) {
      Append16(records, field);
    }
    strings += utf16be;
  }
  std::string table;
  Append16(table, 0);
  Append16(table, std::size(names));
  // Where the strings start: 6 header bytes plus four 12-byte records, 54.
  Append16(table, static_cast<unsigned>(6 + records.size()));
  return table + records + strings;
}

}  // namespace

std::string ReshapedFace(const std::string& face, const std::string& family, int winAscent,
                         int winDescent) {
  if (face.size() < 12)
    return {};
  std::string result = face;
  const unsigned tables =
      static_cast<unsigned char>(face[4]) << 8 | static_cast<unsigned char>(face[5]);
  std::map<std::string, std::size_t> records;  // tag -> its record in the directory
  // The bound admits a record only if its 16 bytes lie wholly inside the file.
  for (unsigned k = 0; k < tables && 12 + 16 * (k + 1) <= face.size(); ++k)
    records[face.substr(12 + 16 * k, 4)] = 12 + 16 * k;
  if (!records.contains("OS/2") || !records.contains("name"))
    return {};
  const std::size_t os2 = Read32(face, records["OS/2"] + 8);
  // The two fields patched below occupy bytes 74 to 77 of the table, so 78 bytes must be there.
  if (os2 + 78 > face.size())
    return {};
  Write16(result, os2 + 74, static_cast<unsigned>(winAscent));
  Write16(result, os2 + 76, static_cast<unsigned>(winDescent));
  // The new naming table goes at the end; the old one is left unreferenced.
  result.resize((result.size() + 3) / 4 * 4, '\0');
  const std::string naming = NamingTable(family);
  // The padded size, taken before appending, is where the new table will start.
  Write32(result, records["name"] + 8, static_cast<std::uint32_t>(result.size()));
  Write32(result, records["name"] + 12, static_cast<std::uint32_t>(naming.size()));
  return result + naming;
}

std::string ReshapedDejaVuSans(const std::string& family, int winAscent, int winDescent) {
  std::ifstream file("Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf", std::ios::binary);
  const std::string face{std::istreambuf_iterator<char>(file), {}};
  return ReshapedFace(face, family, winAscent, winDescent);
}

InstalledFace::InstalledFace(const std::wstring& family, const std::string& file)
    : registryName_(family + L" (TrueType)") {
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring name;
  for (wchar_t c : family)
    name += c == L' ' ? L'_' : c;
  name += L".ttf";
  path_ = std::wstring(windows) + L"\\Fonts\\" + name;
  if (file.empty())
    return;
  {
    // The inner scope closes the stream, so the file is fully written before GDI loads it.
    std::ofstream out(std::filesystem::path(path_), std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out)
      return;
  }
  const DWORD size = static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
  // The registry value serves programs started later; FR_PRIVATE loads the face for this process
  // alone. Both must succeed.
  installed_ = ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, registryName_.c_str(), REG_SZ,
                                 name.c_str(), size) == ERROR_SUCCESS &&
               ::AddFontResourceExW(path_.c_str(), FR_PRIVATE, nullptr) > 0;
}

// Unloads the face before deleting its file, with the same flag it was loaded with, as GDI
// requires.
InstalledFace::~InstalledFace() {
  ::RemoveFontResourceExW(path_.c_str(), FR_PRIVATE, nullptr);
  ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, registryName_.c_str());
  ::DeleteFileW(path_.c_str());
}

}  // namespace wintest
