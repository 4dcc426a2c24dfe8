/*
 * Builds report designs in memory. The constructor opens the first page; from then on a band goes
 * to the last page and an object to that page's last band, so the order of calls decides the
 * structure. The calls hand back references into the design, through which the caller sets fonts,
 * frames and alignment. makeListDesign uses them to lay out a table whose cells are field
 * expressions on one dataset, and ensureDesignFile puts a design on disk where no file exists yet.
 */
#include "platform/report/DefaultDesign.h"

#include "platform/report/core/DesignXml.h"
#include "platform/report/render/ReportPainter.h"

#include <QFileInfo>

#include <algorithm>

namespace rpt {

DesignBuilder::DesignBuilder(PaperSize paper, bool landscape)
{
    page(paper, landscape);
}

DesignBuilder &DesignBuilder::page(PaperSize paper, bool landscape)
{
    // Width and height are stored the same for both orientations; the landscape flag alone tells
    // them apart.
    ReportPage p;
    p.name = QStringLiteral("Page%1").arg(m_design.pages.size() + 1);
    p.setup.paper = paper;
    p.setup.landscape = landscape;
    const QSizeF s = paperPortraitMm(paper);
    p.setup.width = s.width();
    p.setup.height = s.height();
    m_design.pages.push_back(std::move(p));
    return *this;
}

Band &DesignBuilder::band(BandKind kind, double height, const QString &dataset, const QString &condition)
{
    auto &bands = m_design.pages.back().bands;
    Band b;
    b.kind = kind;
    b.height = height;
    b.dataset = dataset;
    b.condition = condition;
    // Counts bands of this kind on all pages, not just the current one, so the numbers run on: if
    // page one has one such band, the first on page two gets 2.
    int n = 1;
    for (const auto &page : m_design.pages)
        for (const auto &other : page.bands)
            n += other.kind == kind;
    b.name = bandKindName(kind) + QString::number(n);
    bands.push_back(std::move(b));
    return bands.back();
}

ReportObject &DesignBuilder::add(ReportObject o)
{
    auto &bands = m_design.pages.back().bands;
    // An object added before any band gets a title band of its own, so back() below has something
    // to return.
    if (bands.empty())
        band(BandKind::ReportTitle, 20);
    bands.back().objects.push_back(std::move(o));
    return bands.back().objects.back();
}

ReportObject &DesignBuilder::memo(const QString &name, const QRectF &rect, const QString &text)
{
    ReportObject o;
    o.kind = ObjectKind::Memo;
    o.name = name;
    o.rect = rect;
    o.text = text;
    return add(std::move(o));
}

ReportObject &DesignBuilder::picture(const QString &name, const QRectF &rect)
{
    ReportObject o;
    o.kind = ObjectKind::Picture;
    o.name = name;
    o.rect = rect;
    return add(std::move(o));
}

ReportObject &DesignBuilder::line(const QString &name, const QPointF &from, const QPointF &to)
{
    ReportObject o;
    o.kind = ObjectKind::Line;
    o.name = name;
    // The rectangle holds the two end points as they are, so a line drawn leftwards or upwards has
    // a negative size: (10, 5) to (0, 5) is -10 wide.
    o.rect = QRectF(from, to);
    return add(std::move(o));
}

ReportObject &DesignBuilder::barcode(const QString &name, const QRectF &rect, BarcodeType type, const QString &data)
{
    ReportObject o;
    o.kind = ObjectKind::Barcode;
    o.name = name;
    o.rect = rect;
    o.barcode = type;
    o.text = data;
    return add(std::move(o));
}

void DesignBuilder::variable(const QString &name, const QString &value)
{
    m_design.variables.emplace_back(name, value);
}

double DesignBuilder::width() const
{
    return m_design.pages.back().setup.printableWidth();
}

ReportDesign makeListDesign(const QString &dataset, const QList<ListColumn> &columns, const QString &title,
                            PaperSize paper, bool landscape)
{
    DesignBuilder b(paper, landscape);
    const double w = b.width();
    b.variable(QStringLiteral("CompanyName"));

    b.band(BandKind::ReportTitle, 30);
    b.picture(QStringLiteral("Picture1"), QRectF(w - 25, 0, 25, 25));
    ReportObject &company =
        b.memo(QStringLiteral("CompanyNameText"), QRectF(40, 0, w - 80, 10), QStringLiteral("[CompanyName]"));
    company.hAlign = HAlign::Center;
    company.bold = true;
    company.fontSize = 14;
    ReportObject &heading = b.memo(QStringLiteral("Memo1"), QRectF(40, 11, w - 80, 10), title);
    heading.hAlign = HAlign::Center;
    heading.fontFamily = QStringLiteral("B Titr");
    heading.fontSize = 13;
    b.memo(QStringLiteral("DateCaption"), QRectF(30, 2, 15, 7), QStringLiteral("تاریخ :"));
    ReportObject &date = b.memo(QStringLiteral("MMDate"), QRectF(0, 2, 30, 7), QStringLiteral("[Date]"));
    date.rtl = false;
    date.hAlign = HAlign::Center;

    // This reference is still used after the captions are added. That works because they go into
    // header.objects and no other band is added in between.
    Band &header = b.band(BandKind::PageHeader, 9);
    // Columns are placed from the right edge inwards. With w = 190 and widths 15 and 60, the first
    // starts at 175 and the second at 115.
    double x = w;
    int i = 0;
    for (const ListColumn &c : columns) {
        x -= c.width;
        ReportObject &m = b.memo(QStringLiteral("Caption%1").arg(++i), QRectF(x, 0, c.width, 9), c.caption);
        m.bold = true;
        m.hAlign = HAlign::Center;
        m.wordWrap = true;
        m.fill = QColor(0xe6, 0xe6, 0xe6);
        m.frame = {true, true, true, true, 0.5};
    }
    // A long title in a narrow column wraps: the titles' row is as tall as the tallest needs.
    double titles = header.height;
    for (const ReportObject &m : header.objects)
        titles = std::max(titles, ReportPainter::memoTextHeightMm(m, m.rect.width(), m.text));
    // The search started at the band's own 9 mm, so the row can only grow. If one caption needs 14
    // mm, all become 14 and their frames still meet.
    header.height = titles;
    for (ReportObject &m : header.objects)
        m.rect.setHeight(titles);

    b.band(BandKind::MasterData, 8, dataset);
    x = w;
    i = 0;
    for (const ListColumn &c : columns) {
        x -= c.width;
        ReportObject &m = b.memo(QStringLiteral("Field%1").arg(++i), QRectF(x, 0, c.width, 8),
                                 QStringLiteral("[%1.\"%2\"]").arg(dataset, c.field));
        m.format = c.format;
        // Long texts wrap and the row grows with them; every cell grows, so the frames line up.
        m.wordWrap = c.format.isEmpty();
        m.stretch = true;
        m.frame = {true, true, true, true, 0.5};
        // A column with a number format is set to the end side and kept on one line; a column
        // without one wraps instead.
        if (!c.format.isEmpty())
            m.hAlign = HAlign::End;
    }

    b.band(BandKind::PageFooter, 8);
    // Left empty here: a screen fills it by name through Report::setMemoText.
    ReportObject &credit = b.memo(QStringLiteral("IM"), QRectF(w / 2, 1, w / 2, 7), QString());
    credit.fontSize = 8;
    ReportObject &pages =
        b.memo(QStringLiteral("PageNumber"), QRectF(0, 1, w / 2, 7), QStringLiteral("صفحه [Page#] از [TotalPages#]"));
    pages.fontSize = 8;
    pages.hAlign = HAlign::End;
    return b.design();
}

bool ensureDesignFile(const QString &path, const ReportDesign &design, QString *error)
{
    // An existing file counts as success and is left as it is, even if it differs from the design;
    // error is not touched then.
    if (QFileInfo::exists(path))
        return true;
    return saveDesignFile(path, design, error);
}

} // namespace rpt
