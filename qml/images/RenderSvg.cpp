// Renders the interface's drawings to PNG at build time:
//   tidewatch_render_svg INPUT.svg OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Draws the SVG at its own default size on a transparent image; exit code 2 means wrong usage, 1 a
// failed load or save.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tidewatch_render_svg INPUT.svg OUTPUT.png\n");
        return 2;
    }
    // Must precede the application object, which picks its platform on construction; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tidewatch_render_svg: %s is not a valid SVG drawing\n", argv[1]);
        return 1;
    }
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Finishes painting before the image is saved.
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
