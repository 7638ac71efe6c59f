#include "DecoderNotes.h"

#include <QString>
#include <QTextStream>

namespace {

// Set and read in the main thread only, which reads the input and runs the decoder.
bool inputWarningsPass = false;

} // namespace

void DecoderNotes::install() {
    qInstallMessageHandler(&DecoderNotes::handle);
}

void DecoderNotes::handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const bool aboutTheInput = inputWarningsPass && type == QtWarningMsg;
    if (aboutTheInput || type == QtCriticalMsg || type == QtFatalMsg) {
        QTextStream(stderr) << "tidewatch-decode: " << message << '\n';
    }
}

DecoderNotes::InputScope::InputScope() {
    inputWarningsPass = true;
}

DecoderNotes::InputScope::~InputScope() {
    inputWarningsPass = false;
}
