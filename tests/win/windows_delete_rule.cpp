/*
 * Diverts the program's own calls to gdi32's DeleteObject by overwriting one pointer in its import
 * address table. FollowWindowsDeleteRule finds that entry, saves the address in it and puts the
 * wrapper's there. The wrapper turns down a bitmap that a probe DC cannot take and hands other
 * objects to the saved address. Only the main module's table changes, so calls made inside other
 * DLLs are unaffected.
 */
#include "tests/win/windows_delete_rule.h"

#include <cstring>

#include "winkit/win32/win32_api.h"

namespace wintest {
namespace {

using DeleteObjectFunction = BOOL(WINAPI*)(HGDIOBJ);
DeleteObjectFunction systemDeleteObject = nullptr;
int refused = 0;

// A bitmap can be selected into one DC at a time: if a fresh DC cannot take
// it, another one holds it.
bool SelectedElsewhere(HGDIOBJ bitmap) {
  // SelectObject returns null when it fails; on success the previous bitmap goes back, so the
  // probe lets go of the one under test before it is deleted.
  HDC probe = ::CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = ::SelectObject(probe, bitmap);
  if (previous)
    ::SelectObject(probe, previous);
  ::DeleteDC(probe);
  return !previous;
}

BOOL WINAPI DeleteObjectAsWindowsDoes(HGDIOBJ object) {
  if (::GetObjectType(object) == OBJ_BITMAP && SelectedElsewhere(object)) {
    ++refused;
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return systemDeleteObject(object);
}

// This program's import address table entry for gdi32's DeleteObject.
ULONG_PTR* DeleteObjectImport() {
  auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* module =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       module->Name; ++module) {
    if (_stricmp(reinterpret_cast<const char*>(base + module->Name), "gdi32.dll") != 0)
      continue;
    // The loader overwrites FirstThunk with addresses while OriginalFirstThunk keeps the names, so
    // both are walked in step.
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
        continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "DeleteObject") == 0)
        return reinterpret_cast<ULONG_PTR*>(&addresses->u1.Function);
    }
  }
  return nullptr;
}

}  // namespace

bool FollowWindowsDeleteRule() {
  // A second patch would save the wrapper as the system function, and it would then call itself
  // without end.
  if (systemDeleteObject)
    return true;
  ULONG_PTR* entry = DeleteObjectImport();
  if (!entry)
    return false;
  DWORD protection = 0;
  if (!::VirtualProtect(entry, sizeof(*entry), PAGE_READWRITE, &protection))
    return false;
  // Saved before the entry changes, because the wrapper calls through this pointer.
  systemDeleteObject = reinterpret_cast<DeleteObjectFunction>(*entry);
  *entry = reinterpret_cast<ULONG_PTR>(&DeleteObjectAsWindowsDoes);
  ::VirtualProtect(entry, sizeof(*entry), protection, &protection);
  return true;
}

int RefusedDeletions() {
  return refused;
}

}  // namespace wintest
