#include "decoding/SpectrumReceiver.h"

#include "decoding/ChartWindow.h"
#include "obc-packet-helpers/ReadableFormat.h"

#include <QChart>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QLineSeries>
#include <QTextStream>
#include <QValueAxis>

#include <algorithm>

using k1obc::ReadableFormat;
using k1obc::SpectrumPacket;
using QtCharts::QChart;
using QtCharts::QLineSeries;
using QtCharts::QValueAxis;

namespace {

const QColor kInk(QStringLiteral("#000"));

std::unique_ptr<QLineSeries> newSeries() {
    auto series = std::make_unique<QLineSeries>();
    series->setName(QStringLiteral("Spectrum data"));
    return series;
}

// The on-board clock counts signed seconds since 1970 in UTC, as in the readable texts.
QDateTime measurementTime(uint32_t timestamp) {
    return QDateTime::fromSecsSinceEpoch(static_cast<int32_t>(timestamp), Qt::UTC);
}

void styleAxis(QValueAxis* axis, const QString& title, int tickCount) {
    axis->setTitleText(title);
    axis->setLabelsColor(kInk);
    axis->setLinePenColor(kInk);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickCount(tickCount);
}

} // namespace

SpectrumReceiver::SpectrumReceiver(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_prefix(QStringLiteral("startup")), m_series(newSeries()) {}

SpectrumReceiver::~SpectrumReceiver() = default;

void SpectrumReceiver::changePrefix(const QString& prefix) {
    m_prefix = prefix;
}

void SpectrumReceiver::changeSatelliteName(const QString& satelliteName) {
    m_satelliteName = satelliteName;
}

void SpectrumReceiver::newSpectrumPacket(const SpectrumPacket& spectrumPacket) {
    if (!acceptsPart(spectrumPacket)) {
        return;
    }
    m_receiving = true;
    // A data byte of 0 is the analyser's floor, -131 dBm, which stands in for the lost parts.
    const QByteArray floor(SpectrumPacket::maxPoints, '\0');
    for (; m_nextPart < static_cast<uint32_t>(spectrumPacket.index()); ++m_nextPart) {
        appendPoints(*m_series, m_measurement, floor, SpectrumPacket::maxPoints,
                     m_nextPart * SpectrumPacket::maxPoints);
    }
    appendPoints(*m_series, m_measurement, spectrumPacket.data(),
                 std::min<int>(spectrumPacket.dataLength(), SpectrumPacket::maxPoints),
                 m_nextPart * SpectrumPacket::maxPoints);
    if (spectrumPacket.count() == spectrumPacket.index() + 1) {
        m_finalised = true;
        finalise();
    } else {
        ++m_nextPart;
    }
}

// A part of another measurement ends the one in progress. A measurement is
// told by its identifier and its time stamp together: the analyser reuses
// identifiers, so a part with the same identifier and another time stamp
// starts a new measurement even when the last part of the current one was
// lost. A part that was already received (a second front-end or the
// ground-station link delivering the same packet) is dropped: appended again
// it would shift the rest of the curve, and after the last part it would
// start a new curve that overwrites the finished measurement's files with
// floor values.
bool SpectrumReceiver::acceptsPart(const SpectrumPacket& part) {
    const bool sameMeasurement =
        part.measurementId() == m_measurement.id && part.timestamp() == m_measurement.timestamp;
    if (m_first) {
        m_first = false;
    } else if (!sameMeasurement) {
        if (m_receiving) {
            finalise();
        }
    } else if (m_finalised) {
        qInfo() << "Spectrum part" << part.index() + 1 << "of the finished measurement"
                << part.measurementId() << "dropped";
        return false;
    } else if (static_cast<uint32_t>(part.index()) < m_nextPart) {
        qInfo() << "Spectrum part" << part.index() + 1 << "of measurement" << part.measurementId()
                << "already received, dropped";
        return false;
    } else {
        return true;
    }
    takeOverHeader(part);
    return true;
}

void SpectrumReceiver::takeOverHeader(const SpectrumPacket& part) {
    m_finalised = false;
    m_measurement.id = part.measurementId();
    m_measurement.startFrequencyHz = part.startFreq();
    m_measurement.stepSizeHz = part.stepSize();
    m_measurement.rbw = static_cast<uint8_t>(part.rbw());
    m_measurement.timestamp = part.timestamp();
}

void SpectrumReceiver::timeOut() {
    if (m_receiving) {
        finalise();
    }
}

void SpectrumReceiver::finalise() {
    m_receiving = false;
    writeCsv(m_measurement, *m_series, false);
    if (!m_window) {
        m_window = std::make_unique<ChartWindow>();
    }
    drawChart(*m_window, m_measurement, m_series.release(),
              m_finalised ? Ending::Complete : Ending::Incomplete);
    if (!m_window->isVisible()) {
        m_window->show();
    }
    m_series = newSeries();
    m_nextPart = 0;
    m_finalised = true;
}

void SpectrumReceiver::newSpectrumFile(const QByteArray& data, uint32_t timestamp, uint16_t id,
                                       uint32_t startFrequency, uint32_t stepSize, uint8_t rbw) {
    const Measurement measurement{timestamp, id, startFrequency, stepSize, rbw};
    std::unique_ptr<QLineSeries> series = newSeries();
    appendPoints(*series, measurement, data, data.size(), 0);
    writeCsv(measurement, *series, true);
    // A window of its own that is never shown: the operator did not wait for this measurement.
    auto* window = new ChartWindow;
    drawChart(*window, measurement, series.release(), Ending::Downloaded);
    window->deleteLater();
}

// Point i lies at start + i * step Hz, in the analyser's unsigned 32-bit
// arithmetic; its byte b reads floor(b / 2) - 131 dBm.
void SpectrumReceiver::appendPoints(QLineSeries& series, const Measurement& measurement,
                                    const QByteArray& bytes, int count, uint32_t firstPoint) {
    QList<QPointF> points;
    points.reserve(count);
    for (int j = 0; j < count; ++j) {
        const uint32_t frequencyHz = (firstPoint + j) * measurement.stepSizeHz + measurement.startFrequencyHz;
        const int amplitudeDbm = static_cast<uint8_t>(bytes[j]) / 2 - 131;
        points.append(QPointF(frequencyHz, amplitudeDbm));
    }
    series.append(points);
}

void SpectrumReceiver::writeCsv(const Measurement& measurement, const QLineSeries& series,
                                bool fromDownload) {
    const QString fileName =
        m_folder + m_prefix + QStringLiteral("_spectrum_") +
        measurementTime(measurement.timestamp).toLocalTime().toString("yyyyMMdd_HHmmss") +
        QStringLiteral(".csv");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning().noquote() << QStringLiteral("Could not open spectrum log file (") + fileName +
                                    QStringLiteral(") for writing");
        return;
    }
    QTextStream out(&file);
    out << "Timestamp;" << ReadableFormat::isoTimestamp(measurement.timestamp) << '\n';
    out << "ID;" << measurement.id << '\n';
    out << "RBW;" << static_cast<unsigned>(measurement.rbw) << '\n';
    out << "Frequency;Amplitude\n";
    const QVector<QPointF> points = series.pointsVector();
    for (const QPointF& point : points) {
        out << point.x() << ';' << point.y() << '\n';
    }
    out.flush();
    qInfo().noquote() << "SPECTRUMFILEWRITE: fromDownload: " << (fromDownload ? "true" : "false")
                      << "series count: " << points.size() << "filename:" << fileName;
}

void SpectrumReceiver::drawChart(ChartWindow& window, const Measurement& measurement, QLineSeries* series,
                                 Ending ending) {
    window.setWindowTitle(m_satelliteName + QStringLiteral(": Spectrum analysis"));
    // A curve without points spans nothing: it ends where it starts.
    const qint64 lastFrequencyHz =
        series->count() > 0 ? qRound64(series->at(series->count() - 1).x()) : measurement.startFrequencyHz;
    QString title = QStringLiteral("%1 - %2, %3 (%4), measured at ")
                        .arg(measurement.startFrequencyHz)
                        .arg(lastFrequencyHz)
                        .arg(measurement.stepSizeHz)
                        .arg(measurement.rbw) +
                    ReadableFormat::isoTimestamp(measurement.timestamp) +
                    QStringLiteral(", ID: %1").arg(measurement.id);

    auto* chart = new QChart;
    if (ending == Ending::Incomplete) {
        title.prepend(QStringLiteral("INCOMPLETE! "));
        chart->setTitleBrush(QColor(Qt::darkRed));
    } else if (ending == Ending::Downloaded) {
        title.prepend(QStringLiteral("DOWLOADED: "));
    }
    chart->setTitle(title);
    chart->legend()->hide();
    chart->addSeries(series);
    // After adding, or the chart's theme colours the curve.
    series->setColor(kInk);
    chart->createDefaultAxes();
    auto* frequencyAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).constFirst());
    styleAxis(frequencyAxis, QStringLiteral("Frequency [Hz]"), 8);
    auto* amplitudeAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).constFirst());
    amplitudeAxis->setRange(-130, -10);
    styleAxis(amplitudeAxis, QStringLiteral("Amplitude [dBm]"), 13);

    window.setChart(chart);
    window.saveChart(m_folder + m_prefix + QStringLiteral("_spectrum_") +
                     measurementTime(measurement.timestamp).toString("yyyyMMdd_HHmmss") +
                     QStringLiteral(".png"));
}
