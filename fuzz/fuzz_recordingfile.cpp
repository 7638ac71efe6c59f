// The readers of recordings over files of any content: the first byte picks
// an I/Q storage format (cu8, cs8, cs16, cf32, WAV through libsndfile) or
// the sound reader of a receiver's audio, the rest is the file, read to its
// end in pieces as the players read it.
#include "frontends/audio/AudioFileReader.h"
#include "frontends/sources/IqSampleReader.h"

#include "fuzz/FuzzEnvironment.h"

#include <complex>
#include <iterator>
#include <vector>

namespace {

constexpr IqSampleFormat kIqFormats[] = {IqSampleFormat::Cu8, IqSampleFormat::Cs8, IqSampleFormat::Cs16,
                                         IqSampleFormat::Cf32, IqSampleFormat::Wav};
constexpr int kChoices = int(std::size(kIqFormats)) + 1;
constexpr long kPieceSamples = 16384;
// A tenth of a second of sound, as the playback reads it.
constexpr int kAudioPieceSamples = AudioFileReader::outputRateHz / 10;

void readIq(const std::string& path, IqSampleFormat format) {
    IqSampleReader reader({path, format});
    if (!reader.open())
        return;
    std::vector<std::complex<float>> piece(kPieceSamples);
    while (reader.read(kPieceSamples, piece.data()) > 0) {
    }
}

void readAudio(const std::string& path) {
    AudioFileReader reader(path);
    while (!reader.read(kAudioPieceSamples).isEmpty()) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    if (size < 1)
        return 0;
    const int choice = data[0] % kChoices;
    const std::string path =
        FuzzEnvironment::writeScratchFile(QStringLiteral("recording"), data + 1, size - 1).toStdString();
    if (choice < int(std::size(kIqFormats)))
        readIq(path, kIqFormats[choice]);
    else
        readAudio(path);
    FuzzEnvironment::clearScratchFolder();
    return 0;
}
