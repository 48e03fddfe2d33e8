// Tests that drive quillmark.dll start as a terminal on a fresh user
// account: no choices remembered from an earlier test or run. The module's
// settings file is kept in a folder of this test process (named to it, and
// to the programs it starts, through QUILLMARK_SETTINGS_DIR), whose file is
// removed on each call and, with the folder, when the process ends.
#pragma once

namespace testsupport {

// Removes the remembered choices. Call before loading the module or showing
// its window; the module reads the folder's name once per load, so the
// folder stays the same for the whole process.
void ForgetRememberedChoices();

}  // namespace testsupport
