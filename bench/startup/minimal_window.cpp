// The yardstick of bench_startup: the least a Qt Widgets program shows that
// looks like the main window (a menu, a tree view of a few rows, a status
// bar), started the same way.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTreeView>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal window");
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&Open...");
    file->addAction("E&xit", &app, &QApplication::quit);
    QStandardItemModel model(6, 5);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.setItem(row, column,
                          new QStandardItem(QString("cell %1.%2").arg(row).arg(column)));
    QTreeView view;
    view.setModel(&model);
    view.setRootIsDecorated(false);
    window.setCentralWidget(&view);
    window.statusBar()->showMessage("6 files");
    window.resize(640, 400);
    window.show();
    return QApplication::exec();
}
