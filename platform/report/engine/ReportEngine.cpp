/*
 * Turns a report design and its datasets into pages, then paints them one at a time. prepare()
 * loads the rows and runs the layout, which records for each page its bands with their position,
 * row and aggregate scope; paintPage() replays those records. The engine is itself the context
 * that expressions are evaluated in, so fields, variables and aggregates read its current cursors,
 * line and scope. These are shared by layout and painting, and enterPage() or enterBand() has to
 * set them before a text is evaluated. Page sizes and painting need prepare() to have run.
 */
#include "platform/report/engine/ReportEngine.h"

#include "platform/grid/GridTypes.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/core/PageBreaker.h"
#include "platform/report/core/ReportFunctions.h"
#include "platform/report/render/ReportPainter.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QSet>

namespace rpt {
namespace {

constexpr qsizetype kMaxCachedHeights = 20000;

// Height of the first band of this kind, the same one firstBand() finds for painting. A page
// without such a band reserves no space for it.
double bandHeight(const ReportPage &page, BandKind kind)
{
    for (const Band &b : page.bands)
        if (b.kind == kind)
            return b.height;
    return 0;
}

const Band *firstBand(const ReportPage &page, BandKind kind, int *index = nullptr)
{
    for (size_t i = 0; i < page.bands.size(); ++i)
        if (page.bands[i].kind == kind) {
            if (index)
                *index = int(i);
            return &page.bands[i];
        }
    return nullptr;
}

} // namespace

ReportEngine::ReportEngine(const ReportDesign &design, const ReportInputs &inputs) : m_design(design), m_inputs(inputs)
{
}

int ReportEngine::datasetIndex(const QString &name) const
{
    for (size_t i = 0; i < m_datasets.size(); ++i)
        if (m_datasets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Templates are keyed by the text itself, so memos with equal texts share one compilation.
const TextTemplate &ReportEngine::compiled(const QString &text)
{
    auto it = m_templates.find(text);
    if (it == m_templates.end())
        it = m_templates.insert(text, TextTemplate::compile(text));
    return it.value();
}

QSizeF ReportEngine::pageSizeMm(int i) const
{
    return m_design.pages[size_t(m_pages[size_t(i)].designPage)].setup.paperSizeMm();
}

void ReportEngine::prepare()
{
    m_datasets.clear();
    m_pages.clear();
    m_heights.clear();
    // The column map is filled before keepRows(), which looks the used fields up in it. All
    // datasets are loaded before the first page is laid out, since a band may name any of them.
    for (auto it = m_inputs.datasets.cbegin(); it != m_inputs.datasets.cend(); ++it) {
        Dataset ds;
        ds.name = it.key();
        ds.model = it.value();
        if (ds.model) {
            // A grid's model may carry captions for its titles; fields are found by their names.
            for (int c = 0; c < ds.model->columnCount(); ++c) {
                QString field = ds.model->headerData(c, Qt::Horizontal, FieldNameRole).toString();
                if (field.isEmpty())
                    field = ds.model->headerData(c, Qt::Horizontal).toString();
                ds.columns.insert(field.toLower(), c);
            }
            keepRows(ds);
        }
        // A dataset without a model is still listed, so its name is found but its fields are not.
        m_datasets.push_back(std::move(ds));
    }
    for (size_t p = 0; p < m_design.pages.size(); ++p)
        layoutPage(int(p));
}

// Gathers the dataset's fields from group conditions, memo texts and picture fields. Spellings
// that differ in case are returned separately; keepRows() maps them to one column.
QStringList ReportEngine::usedFields(const QString &dataset)
{
    std::vector<std::pair<QString, QString>> fields;
    QString error;
    for (const ReportPage &page : m_design.pages)
        for (const Band &band : page.bands) {
            if (!band.condition.isEmpty())
                Expression::parse(band.condition, &error).collectFields(&fields);
            for (const ReportObject &o : band.objects) {
                // A memo whose text the caller supplies never evaluates its own, so the fields in
                // it are not needed.
                if (!o.text.isEmpty() && !m_inputs.memoTexts.contains(o.name.toLower()))
                    compiled(o.text).collectFields(&fields);
                if (!o.pictureField.isEmpty())
                    Expression::parse(o.pictureField, &error).collectFields(&fields);
            }
        }
    QStringList used;
    for (const auto &[set, field] : fields)
        if (set.compare(dataset, Qt::CaseInsensitive) == 0 && !used.contains(field))
            used.append(field);
    return used;
}

// Copies the columns the design uses out of a list that can be visited in one pass, and leaves
// other models to be read cell by cell. The values lie row after row, ds.width to a row: with a
// width of 3, column 1 of row 4 is at 4 * 3 + 1 = 13.
void ReportEngine::keepRows(Dataset &ds)
{
    // A large list shows its first rows before its count arrives; a report prints them all.
    for (QAbstractItemModel *m = ds.model.data(); m;) {
        if (auto *list = qobject_cast<SqlListModel *>(m)) {
            list->waitForSearch();
            break;
        }
        auto *proxy = qobject_cast<QAbstractProxyModel *>(m);
        m = proxy ? proxy->sourceModel() : nullptr;
    }
    auto *source = dynamic_cast<GridSource *>(ds.model.data());
    QList<int> only;
    if (source)
        for (const QString &field : usedFields(ds.name))
            if (const int c = ds.columns.value(field.toLower(), -1); c >= 0) {
                if (!only.contains(c))
                    only.append(c);
                // Found by the name as the design writes it, without folding it on every read.
                ds.kept.insert(field, int(only.indexOf(c)));
                // Serves expressions that spell the field in another case.
                ds.kept.insert(field.toLower(), int(only.indexOf(c)));
            }
    ds.width = int(only.size());
    // This also takes a visitable list when the design uses none of its fields: only its row count
    // is needed then.
    if (only.isEmpty()) {
        // Other models are read cell by cell as the report asks.
        while (ds.model->canFetchMore({}))
            ds.model->fetchMore({});
        ds.rows = ds.model->rowCount();
        return;
    }
    // One forward pass over the list in its shown order and search; layout and painting
    // both read these values, so the list's query runs once.
    ds.values.reserve(size_t(ds.model->rowCount()) * size_t(only.size()));
    QSet<QString> texts; // a list repeats its names, types and places: each text is kept once
    std::vector<bool> large(size_t(only.size()), false);
    source->visitRows(
        [&](int, const QVariantList &values) {
            for (size_t i = 0; i < large.size(); ++i) {
                const QVariant &v = values.at(only.at(qsizetype(i)));
                // Pictures stay in the list's model and are read as their pages print, so that
                // memory does not grow with every row's picture.
                if (v.typeId() == QMetaType::QByteArray)
                    large[i] = true;
                // An empty value still takes the slot, or every later value would shift and the
                // row arithmetic would read the wrong column.
                if (large[i]) {
                    ds.values.emplace_back();
                } else if (v.typeId() != QMetaType::QString) {
                    ds.values.push_back(v);
                } else {
                    const QString text = v.toString();
                    auto known = texts.constFind(text);
                    if (known == texts.cend())
                        known = texts.insert(text);
                    // The copy shares the text's buffer with the set, so a repeated name costs one
                    // value, not another string.
                    ds.values.emplace_back(*known);
                }
            }
            ++ds.rows;
            return true;
        },
        only);
    // A column that held a picture loses its kept entry, including values stored before the first
    // picture turned up. fieldValue() then finds it through ds.columns and reads the model.
    for (auto it = ds.kept.begin(); it != ds.kept.end();)
        it = large[size_t(it.value())] ? ds.kept.erase(it) : std::next(it);
}

// Places the bands of one design page in print order: titles, then each data band with its groups,
// then summaries. Page headers and footers are not placed as bands; the breaker reserves their
// space and paintPage() draws them.
void ReportEngine::layoutPage(int designPage)
{
    const ReportPage &page = m_design.pages[size_t(designPage)];
    PageBreaker breaker(page.setup.printableHeight(), bandHeight(page, BandKind::PageHeader),
                        bandHeight(page, BandKind::PageFooter));
    // The breaker counts pages from 0 for each design page; this offset turns its page numbers
    // into indexes of m_pages.
    const size_t firstPage = m_pages.size();

    // Takes the band record by value and completes it with height, position and band index before
    // storing it.
    auto place = [&](int bandIndex, PlacedBand pb, bool newPage, double keepWith) {
        const Band &band = page.bands[size_t(bandIndex)];
        // The row has to be current before the height is measured, because a stretching memo's
        // height depends on that row's text.
        enterBand(pb);
        pb.height = bandHeightFor(band);
        const PageBreaker::Slot slot = band.kind == BandKind::ReportTitle
                                           ? breaker.placeTitle(pb.height)
                                           : breaker.place(pb.height, newPage || band.startNewPage, keepWith);
        // A new page keeps a copy of all cursors as they stand when its first band is placed, so
        // its page header can later show that row's values.
        while (m_pages.size() <= firstPage + size_t(slot.page)) {
            PreparedPage pp;
            pp.designPage = designPage;
            for (const Dataset &ds : m_datasets)
                pp.cursors.push_back(ds.cursor);
            m_pages.push_back(std::move(pp));
        }
        PreparedPage &target = m_pages[firstPage + size_t(slot.page)];
        pb.band = bandIndex;
        pb.y = slot.y;
        // The first dataset with a data row on the page owns the page's row range, which page
        // header and footer aggregates run over. Rows of another dataset on the same page do not
        // widen it.
        if (band.kind == BandKind::MasterData && pb.dataset >= 0) {
            if (target.rowsDataset < 0) {
                target.rowsDataset = pb.dataset;
                target.firstRow = pb.row;
            }
            if (target.rowsDataset == pb.dataset)
                target.lastRow = pb.row;
        }
        target.bands.push_back(pb);
    };

    // Titles go first wherever they stand in the design, because placeTitle() can put them above
    // the page header only while the page has no other content.
    for (size_t i = 0; i < page.bands.size(); ++i)
        if (page.bands[i].kind == BandKind::ReportTitle)
            place(int(i), {}, false, 0);

    PlacedBand summary; // aggregates of the summary run over every row of the last data band
    for (size_t m = 0; m < page.bands.size(); ++m) {
        const Band &master = page.bands[m];
        if (master.kind != BandKind::MasterData)
            continue;
        // Group headers stand right before their data band (outer first), footers right after it
        // (inner first).
        std::vector<int> headers, footers;
        for (int h = int(m) - 1; h >= 0 && page.bands[size_t(h)].kind == BandKind::GroupHeader; --h)
            headers.insert(headers.begin(), h);
        for (size_t f = m + 1; f < page.bands.size() && page.bands[f].kind == BandKind::GroupFooter; ++f)
            footers.push_back(int(f));

        const int ds = master.dataset.isEmpty() ? -1 : datasetIndex(master.dataset);
        // A band without a dataset prints once, and one that names an unknown dataset does not
        // print at all.
        const int rows = master.dataset.isEmpty() ? 1 : ds < 0 ? 0 : m_datasets[size_t(ds)].rows;
        if (ds >= 0) {
            summary.dataset = ds;
            summary.scopeFirst = 0;
            // With no rows this is -1, an empty range, so a summary's Count over it gives 0.
            summary.scopeLast = rows - 1;
        }
        // Level 0 is the outermost group, and keys, conditions and groupStart are all indexed by
        // level.
        const size_t levels = headers.size();
        std::vector<Expression> conditions;
        for (int h : headers) {
            QString error;
            conditions.push_back(Expression::parse(page.bands[size_t(h)].condition, &error));
        }
        std::vector<QVariant> keys(levels);
        std::vector<int> groupStart(levels, 0);
        int lineStart = 0;

        // Closes the groups from the innermost level out to level from, with each footer's scope
        // running from its group's first row to lastRow. Footers are listed inner first, so with
        // two levels level 1 takes footer 0 and level 0 takes footer 1. When there are fewer
        // footers than headers, the outer groups go without.
        auto closeGroups = [&](size_t from, int lastRow) {
            for (size_t j = levels; j-- > from;) {
                const size_t footerPos = levels - 1 - j;
                if (footerPos < footers.size()) {
                    if (ds >= 0)
                        m_datasets[size_t(ds)].cursor = lastRow;
                    PlacedBand pb;
                    pb.dataset = ds;
                    pb.row = lastRow;
                    pb.scopeFirst = groupStart[j];
                    pb.scopeLast = lastRow;
                    place(footers[footerPos], pb, false, 0);
                }
            }
        };

        for (int r = 0; r < rows; ++r) {
            if (ds >= 0)
                m_datasets[size_t(ds)].cursor = r;
            // The first row opens every level; later, changed == levels means that no group ends.
            size_t changed = r == 0 ? 0 : levels;
            for (size_t j = 0; j < levels; ++j) {
                QVariant key;
                QString error;
                // A condition that does not compile leaves the key invalid on every row, so its
                // group opens once and never changes.
                if (conditions[j].isValid())
                    conditions[j].evaluate(*this, &key, &error);
                // The outermost change wins and takes the inner groups with it, even if their own
                // keys stay equal. If region and city are levels 0 and 1, a new region closes city
                // then region, and opens region then city.
                if (r > 0 && changed == levels && key != keys[j])
                    changed = j;
                // Keys are stored for all levels even after a change is found, as the next row is
                // compared with this one.
                keys[j] = key;
            }
            if (r > 0 && changed < levels) {
                closeGroups(changed, r - 1);
                // Closing the groups moved the cursor back to the previous row for the footers.
                if (ds >= 0)
                    m_datasets[size_t(ds)].cursor = r;
            }
            // Line numbers restart whenever any group does, not only the outermost.
            if (changed < levels)
                lineStart = r;
            for (size_t j = changed; j < levels; ++j) {
                groupStart[j] = r;
                // A header is kept with the inner headers after it and one data row. With an inner
                // header of 8 mm and a row of 10 mm, the outer header asks for 18 mm below itself.
                // These are design heights, without any stretching.
                double keep = master.height;
                for (size_t k = j + 1; k < levels; ++k)
                    keep += page.bands[size_t(headers[k])].height;
                PlacedBand pb;
                pb.dataset = ds;
                pb.row = r;
                place(headers[j], pb, false, keep);
            }
            PlacedBand pb;
            pb.dataset = ds;
            pb.row = ds >= 0 ? r : -1;
            pb.line = r - lineStart + 1;
            place(int(m), pb, false, 0);
        }
        // The last groups have no following row to close them. Without rows the cursor goes to 0,
        // which is past the end, so fields read as null.
        if (rows > 0)
            closeGroups(0, rows - 1);
        else if (ds >= 0)
            m_datasets[size_t(ds)].cursor = 0;
    }

    for (size_t i = 0; i < page.bands.size(); ++i)
        if (page.bands[i].kind == BandKind::ReportSummary)
            place(int(i), summary, false, 0);
    // The header's place on the first page is the end of the titles, known only once they have
    // been laid out.
    if (m_pages.size() > firstPage)
        m_pages[firstPage].headerY = breaker.headerTop(0);

    // A page with no bands at all still prints its header and footer once.
    if (m_pages.size() == firstPage) {
        PreparedPage pp;
        pp.designPage = designPage;
        for (const Dataset &ds : m_datasets)
            pp.cursors.push_back(ds.cursor);
        m_pages.push_back(std::move(pp));
    }
}

// Puts back the state a page header or footer is evaluated in: the cursors saved when the page
// began, no line number, and a scope covering the page's own data rows.
void ReportEngine::enterPage(int i)
{
    const PreparedPage &pp = m_pages[size_t(i)];
    m_pageNo = i + 1;
    for (size_t d = 0; d < m_datasets.size() && d < pp.cursors.size(); ++d)
        m_datasets[d].cursor = pp.cursors[d];
    m_line = 0;
    m_scopeDataset = pp.rowsDataset;
    m_scopeFirst = pp.firstRow;
    m_scopeLast = pp.lastRow;
}

// Makes a placed band's row, line and scope current. A band without a row leaves the cursors where
// the bands before it put them.
void ReportEngine::enterBand(const PlacedBand &pb)
{
    if (pb.dataset >= 0 && pb.row >= 0)
        m_datasets[size_t(pb.dataset)].cursor = pb.row;
    m_line = pb.line;
    // Without a scope of its own a band's aggregates run over the whole dataset of the field they
    // name.
    m_scopeDataset = pb.scopeFirst >= 0 ? pb.dataset : -1;
    m_scopeFirst = pb.scopeFirst;
    m_scopeLast = pb.scopeLast;
}

// Settles once per object whether its text comes from the caller or from the design. The key is
// the object's address, so the design's objects must not move while the engine is in use.
const ReportEngine::MemoSource &ReportEngine::memoSource(const ReportObject &obj)
{
    auto it = m_memoSources.find(&obj);
    if (it == m_memoSources.end()) {
        MemoSource source;
        const auto literal = m_inputs.memoTexts.constFind(obj.name.toLower());
        if (literal != m_inputs.memoTexts.cend())
            source.literal = literal.value();
        else
            source.text = compiled(obj.text);
        it = m_memoSources.insert(&obj, std::move(source));
    }
    return it.value();
}

// A text from the caller is returned as it is: brackets in it are not evaluated, and *failed is
// not touched, so callers set it to false first.
QString ReportEngine::memoText(const ReportObject &obj, bool *failed)
{
    const MemoSource &source = memoSource(obj);
    return source.literal ? *source.literal : source.text.render(*this, obj.format, failed);
}

bool ReportEngine::memoValue(const ReportObject &obj, QVariant *out)
{
    const MemoSource &source = memoSource(obj);
    return !source.literal && source.text.evaluateSingle(*this, out);
}

// Looks for a picture in a fixed order: one supplied by the caller, then the field, then the file,
// then the embedded image.
QImage ReportEngine::pictureImage(const ReportObject &obj)
{
    const auto it = m_inputs.pictures.constFind(obj.name.toLower());
    if (it != m_inputs.pictures.cend())
        return it.value();
    if (!obj.pictureField.isEmpty()) {
        QString error;
        QVariant v;
        const Expression e = Expression::parse(obj.pictureField, &error);
        if (e.isValid() && e.evaluate(*this, &v, &error)) {
            QImage img;
            if (v.typeId() == QMetaType::QImage)
                return v.value<QImage>();
            if (v.typeId() == QMetaType::QByteArray && img.loadFromData(v.toByteArray()))
                return img;
            if (v.typeId() == QMetaType::QString && img.load(QDir(m_inputs.baseFolder).absoluteFilePath(v.toString())))
                return img;
        }
        // A picture field that yields no image gives an empty one and does not fall back to the
        // file or the embedded image, so a row without a picture does not show another.
        return {};
    }
    if (!obj.pictureFile.isEmpty()) {
        QImage img(QDir(m_inputs.baseFolder).absoluteFilePath(obj.pictureFile));
        if (!img.isNull())
            return img;
    }
    return obj.image;
}

// Grows the band by the largest shortfall among its stretching memos and never shrinks it. In a 10
// mm band, an 8 mm memo whose text needs 20 mm gives 10 + 20 - 8 = 22 mm.
double ReportEngine::bandHeightFor(const Band &band)
{
    double height = band.height;
    for (const ReportObject &o : band.objects) {
        if (o.kind != ObjectKind::Memo || !o.stretch)
            continue;
        bool failed = false;
        const QString text = memoText(o, &failed);
        if (text.isEmpty())
            continue;
        // Lists repeat their texts (types, names, places); a text is measured once per memo.
        if (m_heights.size() > kMaxCachedHeights)
            m_heights.clear();
        // The memo is part of the key because the same text can need another height in another
        // font or width.
        const auto key = std::make_pair(&o, text);
        auto known = m_heights.constFind(key);
        if (known == m_heights.cend())
            known = m_heights.insert(key, ReportPainter::memoTextHeightMm(o, o.rect.width(), text));
        const double needed = known.value();
        height = std::max(height, band.height + needed - o.rect.height());
    }
    return height;
}

// Paints header, bands and footer in that order, re-evaluating each text from the recorded rows.
// Band positions are relative to the printable area, so the margins are added here.
void ReportEngine::paintPage(int i, QPainter &painter)
{
    const PreparedPage &pp = m_pages[size_t(i)];
    const ReportPage &page = m_design.pages[size_t(pp.designPage)];
    const PageSetup &s = page.setup;
    ReportPainter rp(painter);

    auto paintBand = [&](const Band &band, double y, double height) {
        const QPointF origin(s.marginLeft, s.marginTop + y);
        // Stretching memos all grow by what the band grew, so the cells of a row stay aligned.
        const double grown = std::max(0.0, height - band.height);
        for (const ReportObject &o : band.objects) {
            QRectF r = o.rect.translated(origin);
            if (o.kind == ObjectKind::Memo && o.stretch)
                r.setHeight(r.height() + grown);
            switch (o.kind) {
            case ObjectKind::Memo: {
                bool failed = false;
                const QString text = memoText(o, &failed);
                rp.drawMemo(o, r, text, failed);
                break;
            }
            case ObjectKind::Picture:
                rp.drawPicture(o, r, pictureImage(o));
                break;
            case ObjectKind::Line:
                rp.drawLine(o, r.topLeft(), r.bottomRight());
                break;
            case ObjectKind::Barcode: {
                bool failed = false;
                const QString data = memoText(o, &failed);
                // Data that failed to evaluate is printed as an error mark, since a barcode of the
                // mark would look valid and scan as wrong data.
                if (failed)
                    rp.drawMemo(o, r, data, true);
                else
                    rp.drawBarcode(o, r, data);
                break;
            }
            }
        }
    };

    enterPage(i);
    if (const Band *header = firstBand(page, BandKind::PageHeader))
        paintBand(*header, pp.headerY, header->height);
    for (const PlacedBand &pb : pp.bands) {
        enterBand(pb);
        paintBand(page.bands[size_t(pb.band)], pb.y, pb.height);
    }
    // The footer sums the rows of this page.
    enterPage(i);
    if (!pp.bands.empty()) {
        const PlacedBand &last = pp.bands.back();
        if (last.dataset >= 0 && last.row >= 0)
            m_datasets[size_t(last.dataset)].cursor = last.row;
    }
    if (const Band *footer = firstBand(page, BandKind::PageFooter))
        paintBand(*footer, s.printableHeight() - footer->height, footer->height);
}

// Returns false only when the dataset or field cannot be found; a cursor outside the rows is no
// error and gives a null value.
bool ReportEngine::fieldValue(const QString &dataset, const QString &field, QVariant *out)
{
    const int d = datasetIndex(dataset);
    if (d < 0)
        return false;
    const Dataset &ds = m_datasets[size_t(d)];
    auto kept = ds.kept.constFind(field);
    if (kept == ds.kept.cend() && !ds.kept.isEmpty())
        kept = ds.kept.constFind(field.toLower());
    if (kept != ds.kept.cend()) {
        *out = ds.cursor < 0 || ds.cursor >= ds.rows
                   ? QVariant()
                   : ds.values[size_t(ds.cursor) * size_t(ds.width) + size_t(kept.value())];
        return true;
    }
    // Picture columns and models that were not copied are read here, at the cursor's row.
    const auto col = ds.columns.constFind(field.toLower());
    if (col == ds.columns.cend() || !ds.model)
        return false;
    if (ds.cursor < 0 || ds.cursor >= ds.rows) {
        *out = QVariant();
        return true;
    }
    // The edit value comes first because display text may already be formatted, which would spoil
    // arithmetic and number formats.
    const QModelIndex idx = ds.model->index(ds.cursor, col.value());
    *out = idx.data(Qt::EditRole);
    if (!out->isValid())
        *out = idx.data(Qt::DisplayRole);
    return true;
}

// The first match wins: page and line counters, then the caller's values, then the design's
// defaults, then date and time. A caller can therefore replace Date but not Page.
bool ReportEngine::variableValue(const QString &name, QVariant *out)
{
    const QString key = name.toLower();
    if (key == u"page" || key == u"page#") {
        *out = m_pageNo;
        return true;
    }
    if (key == u"totalpages" || key == u"totalpages#") {
        *out = pageCount();
        return true;
    }
    if (key == u"line" || key == u"line#") {
        *out = m_line;
        return true;
    }
    const auto it = m_inputs.variables.constFind(key);
    if (it != m_inputs.variables.cend()) {
        *out = it.value();
        return true;
    }
    for (const auto &[n, v] : m_design.variables)
        if (n.toLower() == key) {
            *out = v;
            return true;
        }
    if (key == u"date") {
        if (const ReportFunction *today = findFunction(QStringLiteral("SolarToday")))
            *out = (*today)({});
        else
            *out = QDate::currentDate();
        return true;
    }
    if (key == u"time") {
        *out = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        return true;
    }
    return false;
}

// Runs over the current scope when the argument's dataset is the scope's own, and over all rows of
// the dataset otherwise. An argument that names no dataset uses the scope's dataset, and fails if
// there is none.
bool ReportEngine::aggregate(const QString &fn, const Expression &arg, QVariant *out, QString *error)
{
    int d = arg.isValid() ? datasetIndex(arg.fieldDataset()) : -1;
    int first = 0, last = -1;
    if (d < 0)
        d = m_scopeDataset;
    if (d < 0) {
        *error = QStringLiteral("%1 needs a dataset field").arg(fn);
        return false;
    }
    Dataset &ds = m_datasets[size_t(d)];
    if (d == m_scopeDataset && m_scopeFirst >= 0) {
        first = m_scopeFirst;
        last = m_scopeLast;
    } else {
        last = ds.rows - 1;
    }
    // Count gives the number of rows without evaluating the argument, so rows with a null field
    // count too.
    if (fn == u"count") {
        *out = std::max(0, last - first + 1);
        return true;
    }
    // Evaluating the argument reads fields at the cursor, so the loop moves it and puts it back
    // afterwards, on failure as well; otherwise the rest of the band would print another row.
    const int saved = ds.cursor;
    bool allInt = true, any = false;
    int counted = 0;
    double sum = 0, best = 0;
    qlonglong isum = 0;
    bool ok = true;
    for (int r = first; r <= last && ok; ++r) {
        ds.cursor = r;
        QVariant v;
        ok = arg.evaluate(*this, &v, error);
        // Nulls and values that are not numbers are passed over; only a failed evaluation stops
        // the loop.
        if (!ok || v.isNull())
            continue;
        bool isNum = false;
        const double x = v.toDouble(&isNum);
        if (!isNum)
            continue;
        const bool integral = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                              v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong;
        // One non-integer value turns the result into a double. Until then the integer total is
        // used, which stays exact where a double would round large amounts.
        allInt = allInt && integral;
        isum += integral ? v.toLongLong() : 0;
        sum += x;
        // The first number seeds best, so the maximum of -5 and -3 is -3 and not 0.
        if (!any || (fn == u"min" ? x < best : x > best))
            best = x;
        any = true;
        ++counted;
    }
    ds.cursor = saved;
    if (!ok)
        return false;
    // With no numbers at all Sum and Avg give 0, but Min and Max give a null value. The average of
    // 10, null and 20 is 30 / 2 = 15.
    if (fn == u"sum")
        *out = allInt ? QVariant(isum) : QVariant(sum);
    else if (fn == u"avg")
        *out = any ? QVariant(sum / counted) : QVariant(0); // empty values do not count
    else
        *out = any ? QVariant(best) : QVariant();
    return true;
}

} // namespace rpt
