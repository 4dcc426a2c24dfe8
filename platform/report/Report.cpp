/*
 * Holds a design together with the data to fill it, and turns both into pages on demand. The
 * setters store their values and drop any finished layout; engine() builds a new one the next time
 * an output asks for it, and later outputs share it. Values set by name are kept apart from the
 * design, so they survive a later load and are not written into what the designer edits.
 */
#include "platform/report/Report.h"

#include "platform/fonts/PersianFonts.h"
#include "platform/report/core/DesignXml.h"
#include "platform/report/render/Export.h"
#include "platform/report/ui/ReportDesigner.h"
#include "platform/report/ui/ReportPreview.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace rpt {

// The plain folder is used only when its file exists and the Reports one does not. When neither
// exists the Reports path is returned, so a newly saved design lands there.
QString designPath(const QString &programFolder, const QString &area, const QString &fileName)
{
    const QDir root(programFolder);
    const QString reports = root.filePath(QStringLiteral("Files/Reports/%1/%2").arg(area, fileName));
    const QString plain = root.filePath(QStringLiteral("Files/%1/%2").arg(area, fileName));
    return !QFileInfo::exists(reports) && QFileInfo::exists(plain) ? plain : reports;
}

Report::Report()
{
    fonts::installFontSubstitutions();
}

Report::~Report() = default;

// Must run on each change to the design or inputs, or the outputs would go on showing the old
// layout. A pointer obtained from engine() is dead afterwards.
void Report::invalidate()
{
    m_engine.reset();
}

bool Report::load(const QString &path)
{
    invalidate();
    m_fileName = path;
    m_error.clear();
    m_design = ReportDesign();
    m_inputs.baseFolder = QFileInfo(path).absolutePath();
    // Parsed into a local first, so a file that fails halfway leaves m_design empty and isLoaded()
    // false.
    ReportDesign loaded;
    if (!loadDesignFile(path, &loaded, &m_error))
        return false;
    m_design = std::move(loaded);
    return true;
}

bool Report::loadOrDefault(const QString &path, const ReportDesign &builtIn)
{
    if (!QFileInfo::exists(path)) {
        setDesign(builtIn, path);
        return true;
    }
    return load(path);
}

void Report::setDesign(const ReportDesign &design, const QString &path)
{
    invalidate();
    m_design = design;
    m_fileName = path;
    m_error.clear();
    // Without a path the base folder of an earlier design stays in force, though the file name is
    // cleared.
    if (!path.isEmpty())
        m_inputs.baseFolder = QFileInfo(path).absolutePath();
}

void Report::setDataset(const QString &name, QAbstractItemModel *model)
{
    invalidate();
    // Keys are in lower case, so names that differ only in case share one entry.
    m_inputs.datasets.insert(name.toLower(), model);
}

void Report::setVariable(const QString &name, const QVariant &value)
{
    invalidate();
    m_inputs.variables.insert(name.toLower(), value);
}

bool Report::hasObject(const QString &name) const
{
    return m_design.findObject(name) != nullptr;
}

bool Report::setMemoText(const QString &name, const QString &text)
{
    const ReportObject *o = m_design.findObject(name);
    // Barcodes are accepted too, because their data sits in the same text field as a memo's.
    if (!o || (o->kind != ObjectKind::Memo && o->kind != ObjectKind::Barcode))
        return false;
    invalidate();
    m_inputs.memoTexts.insert(name.toLower(), text);
    return true;
}

bool Report::setPicture(const QString &name, const QImage &image)
{
    const ReportObject *o = m_design.findObject(name);
    if (!o || o->kind != ObjectKind::Picture)
        return false;
    invalidate();
    m_inputs.pictures.insert(name.toLower(), image);
    return true;
}

ReportEngine *Report::engine()
{
    if (!isLoaded())
        return nullptr;
    if (!m_engine) {
        m_engine = std::make_unique<ReportEngine>(m_design, m_inputs);
        m_engine->prepare();
    }
    return m_engine.get();
}

bool Report::prepare()
{
    // Drops the layout even if nothing was set since. Call this after changing rows inside a
    // model, which the report does not notice by itself.
    invalidate();
    return engine() != nullptr;
}

int Report::pageCount()
{
    ReportEngine *e = engine();
    return e ? e->pageCount() : 0;
}

QImage Report::renderPage(int page, double dpi)
{
    ReportEngine *e = engine();
    // Pages count from 0; an index out of range gives a null image.
    if (!e || page < 0 || page >= e->pageCount())
        return {};
    return renderPageImage(*e, page, dpi);
}

bool Report::exportPdf(const QString &path)
{
    ReportEngine *e = engine();
    // Returns before the error is cleared, so errorString() still holds the reason the load
    // failed.
    if (!e)
        return false;
    m_error.clear();
    return writePdf(*e, path, &m_error);
}

bool Report::exportXlsx(const QString &path)
{
    ReportEngine *e = engine();
    if (!e)
        return false;
    m_error.clear();
    return writeXlsx(*e, path, &m_error);
}

void Report::print(QPrinter &printer)
{
    if (ReportEngine *e = engine())
        printPages(*e, printer);
}

void Report::showPreview(QWidget *parent, const QString &title)
{
    if (!isLoaded()) {
        QMessageBox::critical(parent, QStringLiteral("گزارش"), m_error);
        return;
    }
    ReportPreview preview(this, parent);
    if (!title.isEmpty())
        preview.setWindowTitle(title);
    preview.exec();
}

bool Report::showDesigner(QWidget *parent)
{
    // Refuses only when the file is there but could not be read, so that saving does not overwrite
    // it with an empty design. A missing file opens the designer to start a new one.
    if (!isLoaded() && !m_error.isEmpty() && QFileInfo::exists(m_fileName)) {
        QMessageBox::critical(parent, QStringLiteral("طراحی گزارش"), m_error);
        return false;
    }
    ReportDesigner designer(m_design, m_fileName, parent);
    designer.exec();
    if (!designer.wasSaved())
        return false;
    // Goes through setDesign so the old layout is dropped and the next output shows the saved
    // design.
    setDesign(designer.savedDesign(), m_fileName);
    return true;
}

} // namespace rpt
