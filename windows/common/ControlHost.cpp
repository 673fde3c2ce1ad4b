#include "ControlHost.h"

#include "AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>

#include <map>
#include <memory>

namespace varnex {

namespace {

using Factory = QWidget* (*)(const char* sProgId, QWidget* parent);

// The library that serves each identifier, by its base name.
QString LibraryFor(const QString& sProgId) {
    const QString sPrefix = sProgId.section('.', 0, 0).toLower();
    if (sPrefix == "pixmosa") return QStringLiteral("Pixmosa_v103");
    if (sPrefix == "voreditablegrid_v104") return QStringLiteral("VorEditableGrid_v104");
    return {};
}

// Where a library may lie: beside the program (a portable copy and the
// Windows layout), in the library folder of an installed program, and where
// this build put it (running from the build tree).
QStringList Candidates(const QString& sBase) {
    QStringList out;
    const QString sAppDir = QCoreApplication::applicationDirPath();
    out << QDir(sAppDir).filePath(sBase);
#ifdef VARNEX_INSTALLED_LIBDIR
    out << QDir(sAppDir).filePath(QString(VARNEX_INSTALLED_LIBDIR) + "/" + sBase);
#endif
#ifdef VARNEX_CONTROL_BUILD_DIRS
    for (const QString& sDir : QString(VARNEX_CONTROL_BUILD_DIRS).split('|', Qt::SkipEmptyParts))
        out << QDir(sDir).filePath(sBase);
#endif
    out << sBase; // the system's own search path
    return out;
}

Factory ResolveFactory(const QString& sBase) {
    // One loaded library per name for the whole run. Its QLibrary is kept
    // with it (destroying one does not unload the library; its code backs
    // live widgets).
    struct Loaded {
        std::unique_ptr<QLibrary> library;
        Factory factory = nullptr;
    };
    static std::map<QString, Loaded> loaded;
    if (auto it = loaded.find(sBase); it != loaded.end()) return it->second.factory;
    QString sWhy;
    for (const QString& sPath : Candidates(sBase)) {
        auto library = std::make_unique<QLibrary>(sPath);
        if (auto f = reinterpret_cast<Factory>(library->resolve("CreateControl"))) {
            loaded[sBase] = Loaded{std::move(library), f};
            return f;
        }
        if (sWhy.isEmpty()) sWhy = library->errorString();
    }
    throw AppError(ErrorNumber::CannotCreateObject,
                   "Can't create object: " + sBase.toStdString() + " (" + sWhy.toStdString() + ")");
}

} // namespace

QWidget* CreateHostedControl(const QString& sProgId, QWidget* parent) {
    const QString sBase = LibraryFor(sProgId);
    if (sBase.isEmpty())
        throw AppError(ErrorNumber::CannotCreateObject,
                       "Can't create object: unknown identifier " + sProgId.toStdString());
    QWidget* control = ResolveFactory(sBase)(sProgId.toUtf8().constData(), parent);
    if (!control)
        throw AppError(ErrorNumber::CannotCreateObject,
                       "Can't create object: " + sBase.toStdString() + " does not know " +
                           sProgId.toStdString());
    return control;
}

} // namespace varnex
