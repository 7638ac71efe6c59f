/*
 * Samples reaching the two slots go to the analyser of the active mode, and each line of colour
 * indices it completes is drawn into the current image, from the bottom row upwards. A full image
 * becomes the previous one. updatePaintNode() places both by the write position, which makes the
 * picture scroll. Samples are dropped until a mode is set and startSpectogram() has run.
 */
#include "frontends/Spectogram.h"

#include "frontends/SpectogramNode.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QtQml>

#include <algorithm>

namespace {

// Divides evenly by both analysers' column counts, 256 and 512, so drawLine() fills each row to
// its end.
constexpr int kInitialWidth = 512;
// Not a multiple of the 4 rows per line: an image takes 37 full lines, and the 38th gets the 2
// rows left at the top.
constexpr int kInitialHeight = 150;

struct ModeLimits {
    long minimumFrequencyHz;
    long maximumFrequencyHz;
};

constexpr ModeLimits kRadioLimits{300, 3050};
constexpr ModeLimits kSdrLimits{-1250, 1250};

// Blue for the weakest level through cyan, green and yellow to red for the strongest.
QVector<QRgb> makeColourTable() {
    QImage strip(kSpectogramColours, 1, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, kSpectogramColours, 0);
    gradient.setColorAt(0.0, QColor(0, 0, 255));
    gradient.setColorAt(1.0 / 7, QColor(0, 128, 255));
    gradient.setColorAt(2.0 / 7, QColor(0, 255, 255));
    gradient.setColorAt(3.0 / 7, QColor(0, 255, 128));
    gradient.setColorAt(4.0 / 7, QColor(0, 255, 0));
    gradient.setColorAt(5.0 / 7, QColor(255, 255, 0));
    gradient.setColorAt(6.0 / 7, QColor(255, 128, 0));
    gradient.setColorAt(1.0, QColor(255, 0, 0));
    QPainter painter(&strip);
    painter.fillRect(strip.rect(), gradient);
    painter.end();
    QVector<QRgb> colours(kSpectogramColours);
    for (int i = 0; i < kSpectogramColours; ++i) {
        colours[i] = strip.pixel(i, 0) | 0xff000000u;
    }
    return colours;
}

QImage whiteImage() {
    QImage image(kInitialWidth, kInitialHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

Spectogram::Spectogram(QQuickItem* parent)
    : QQuickItem(parent), m_colours(makeColourTable()), m_current(whiteImage()), m_previous(whiteImage()),
      m_writePosition(m_current.height()) {
    setFlag(ItemHasContents);
    setSize(QSizeF(kInitialWidth, kInitialHeight));
}

Spectogram::~Spectogram() = default;

void Spectogram::registerQmlType() {
    qmlRegisterType<Spectogram>("station.widgets", 1, 0, "Spectogram");
}

void Spectogram::switchToRadioMode() {
    setMode(Mode::Radio);
}

void Spectogram::switchToSDRMode() {
    setMode(Mode::Sdr);
}

void Spectogram::startSpectogram() {
    if (m_mode == Mode::Unset) {
        qWarning() << "Can not start spectogram in unset mode";
        return;
    }
    // Runs even when already started, so each start begins with white images and an empty sample
    // block.
    setMode(m_mode);
    if (!m_running) {
        m_running = true;
        emit isRunningChanged();
    }
}

void Spectogram::stopSpectogram() {
    if (m_running) {
        m_running = false;
        emit isRunningChanged();
    }
}

// Callers pass Radio or Sdr; any other value would get the SDR limits. The running flag and the
// SDR scaling survive the change.
void Spectogram::setMode(Mode mode) {
    const ModeLimits& limits = mode == Mode::Radio ? kRadioLimits : kSdrLimits;
    m_mode = mode;
    m_minimumFrequencyHz = limits.minimumFrequencyHz;
    m_maximumFrequencyHz = limits.maximumFrequencyHz;
    emit modeChanged();
    emit minimumFrequencyChanged();
    emit maximumFrequencyChanged();

    m_radio.reset();
    m_sdr.reset();
    m_current.fill(Qt::white);
    m_previous.fill(Qt::white);
    m_writePosition = m_current.height();
    m_previousTextureStale = true;
    update();
}

void Spectogram::realSamplesReceived(const AudioBlock& samples) {
    if (!m_running || m_mode != Mode::Radio) {
        return;
    }
    const int sampleCount = samples.size();
    // The analyser stops after each completed line because m_line holds just one, so it must be
    // drawn before the next samples go in.
    for (int done = 0; done < sampleCount;) {
        const SpectogramFeed feed = m_radio.process(sampleCount - done, samples.constData() + done, m_line);
        done += feed.consumed;
        if (feed.lineReady) {
            drawLine(m_line, SpectogramRadioAnalyser::kColumns);
        }
    }
}

void Spectogram::complexSampleReceived(std::complex<float> sample) {
    if (!m_running || m_mode != Mode::Sdr) {
        return;
    }
    if (m_sdr.process(1, &sample, m_line).lineReady) {
        drawLine(m_line, SpectogramSdrAnalyser::kColumns);
    }
}

void Spectogram::drawLine(const int* indices, int count) {
    const int blockWidth = m_current.width() / count;
    for (int row = std::max(m_writePosition - kRowsPerLine, 0); row < m_writePosition; ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(m_current.scanLine(row));
        for (int i = 0; i < count; ++i) {
            std::fill_n(pixels + i * blockWidth, blockWidth, m_colours[indices[i]]);
        }
    }
    // The swapped-in image still holds old lines, which needs no clearing: rows above the write
    // position lie above the item and are clipped, and each row is overwritten before it scrolls
    // into view.
    if (m_writePosition <= kRowsPerLine) {
        std::swap(m_current, m_previous);
        m_previousTextureStale = true;
        m_writePosition = m_current.height();
    } else {
        m_writePosition -= kRowsPerLine;
    }
    update();
}

// The current image hangs above the item by the write position, so its newest
// line is at the top; the previous image continues right below its bottom edge.
// Image rows are scaled to the item's height, should the interface resize it.
QSGNode* Spectogram::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    // Runs in the render thread while the GUI thread is blocked, so the images and the write
    // position can be read without a lock. A new node has no textures yet, so the previous image
    // must be uploaded too.
    auto* node = static_cast<SpectogramNode*>(oldNode);
    if (!node) {
        node = new SpectogramNode;
        m_previousTextureStale = true;
    }
    // With an item height of 150 and a write position of 146, the current image starts at -146 and
    // shows its last 4 rows; the previous one starts at 4.
    const qreal offset = m_writePosition * height() / m_current.height();
    node->setClipArea(boundingRect());
    node->setCurrent(window()->createTextureFromImage(m_current, QQuickWindow::TextureIsOpaque),
                     QRectF(0, -offset, width(), height()));
    if (m_previousTextureStale) {
        node->setPrevious(window()->createTextureFromImage(m_previous, QQuickWindow::TextureIsOpaque));
        m_previousTextureStale = false;
    }
    node->placePrevious(QRectF(0, height() - offset, width(), height()));
    return node;
}
