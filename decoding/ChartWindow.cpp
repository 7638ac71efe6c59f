/*
 * Keeps one chart view as the window's central widget and paints that widget into a PNG; the view
 * is found again through centralWidget(), so no separate pointer can go stale.
 */
#include "decoding/ChartWindow.h"

#include <QChart>
#include <QChartView>
#include <QDebug>
#include <QLayout>
#include <QPixmap>

using QtCharts::QChart;
using QtCharts::QChartView;

ChartWindow::ChartWindow(QWidget* parent) : QMainWindow(parent) {
    resize(800, 600);
}

void ChartWindow::setChart(QChart* chart) {
    // takeCentralWidget gives up the window's ownership of the old view, which would leak without
    // the deleteLater.
    if (QWidget* old = takeCentralWidget()) {
        old->deleteLater();
    }
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    setCentralWidget(view);
}

QChart* ChartWindow::chart() const {
    const auto* view = qobject_cast<QChartView*>(centralWidget());
    return view ? view->chart() : nullptr;
}

void ChartWindow::saveChart(const QString& path) {
    QWidget* view = centralWidget();
    if (!view) {
        qWarning() << "Can't render chart without the central widget";
        return;
    }
    // A window that was never shown has not laid out its view yet.
    layout()->activate();
    QPixmap image(view->size());
    view->render(&image);
    if (!image.save(path, "PNG")) {
        qWarning() << "Could not save chart as" << path;
    }
}
