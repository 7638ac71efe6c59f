#pragma once

#include <QString>

// The satellite names the files it sends; such a name must stay a plain file
// name inside the downloads folder whatever it holds.
class DownloadFileName {
public:
    // Ordinary names come back unchanged. Path separators, drive and stream
    // colons, characters Windows forbids in names and control characters
    // become '_', and so does every dot of a run of two or more, so that no
    // name can climb out of its folder or name a device.
    static QString safe(const QString& satelliteName);
};
