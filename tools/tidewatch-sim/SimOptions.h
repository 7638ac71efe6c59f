#pragma once

#include "frontends/simulation/PassSimulation.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The command line of the signal generator, checked and turned into the
// settings of one simulated pass.
struct SimOptions {
    PassSettings pass;
    std::vector<std::vector<std::uint8_t>> packets;
    QString outputPath;
    // A receiver's audio output as a WAV file instead of an I/Q recording.
    bool audio = false;
    // Empty when the options are usable; otherwise what is wrong with them.
    QString error;
    // Set instead of everything else when help was asked for.
    QString help;

    static SimOptions parse(const QStringList& arguments);
};
