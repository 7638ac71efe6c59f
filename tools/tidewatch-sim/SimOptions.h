#pragma once

#include "ToolCommandLine.h"

#include "frontends/simulation/PassSimulation.h"

#include <QString>

#include <cstdint>
#include <vector>

// The command line of the signal generator, checked and turned into the
// settings of one simulated pass.
struct SimOptions {
    PassSettings pass;
    std::vector<std::vector<std::uint8_t>> packets;
    // A file, or "-" for standard output.
    QString outputPath;
    // A receiver's audio output as a WAV file instead of an I/Q recording.
    bool audio = false;

    static void describe(ToolCommandLine& commandLine);
    // Reads the parsed options; false with `error` naming the option and
    // what it accepts.
    bool read(const ToolCommandLine& commandLine, QString& error);

private:
    bool readSignal(const ToolCommandLine& commandLine, QString& error);
    bool readPackets(const ToolCommandLine& commandLine, QString& error);
};
