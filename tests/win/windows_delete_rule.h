// Windows refuses to delete a bitmap that is still selected into a device
// context, and the bitmap then lives on, leaked; Wine accepts the deletion
// and carries it out when the bitmap is put out of the DC. So that a leak of
// that kind shows under Wine as it would on Windows, this process's calls to
// DeleteObject can be made to follow the Windows rule.
#pragma once

namespace wintest {

// Routes this program's DeleteObject through the Windows rule; false when
// the import could not be found.
bool FollowWindowsDeleteRule();
// How many deletions the rule has refused.
int RefusedDeletions();

}  // namespace wintest
