#pragma once

#include <QString>

// The four folders the program writes into, relative to the working
// directory. A path is the folder name plus "/", or empty when the folder
// could not be made, so that files then land in the working directory.
struct WorkingFolders {
    QString logs;
    QString pendingUploads;
    QString tle;
    QString downloads;

    static WorkingFolders create();
};
