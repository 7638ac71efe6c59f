#pragma once

// Runs the test program again inside a session bus of its own with a freshly
// unlocked GNOME Keyring, home and XDG folders in a temporary folder and no
// display, so that the tests reach neither the user's keyring nor the user's
// settings, and no unlock prompt can appear.
class PrivateKeyring {
public:
    static bool isInside();
    // Returns the exit code of the program run inside.
    static int runInside(int argc, char** argv);
};
