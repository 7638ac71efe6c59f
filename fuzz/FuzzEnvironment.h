#pragma once

#include "app/SatelliteChanger.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target needs around the code under test: a Qt application
// object, silence instead of the warnings that bad input rightly draws (they
// would slow the search a hundredfold), and a scratch folder for the files
// the code reads and writes.
class FuzzEnvironment {
public:
    // Safe to call on every input; the work is done once.
    static void start();
    // An empty folder of the process's own, ending in "/".
    static QString scratchFolder();
    // Empties the scratch folder, so that no input sees another's files.
    static void clearScratchFolder();
    // Writes the bytes as the file scratchFolder() + name and returns its path.
    static QString writeScratchFile(const QString& name, const uint8_t* data, size_t size);
    // One of the three satellites or none, chosen by an input byte.
    static SatelliteChanger::Satellites satellite(uint8_t choice);
};
