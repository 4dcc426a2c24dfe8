/*
 * Builds and shows two printouts over a caller's table model: a list report and framed cards. Each
 * starts from a design made in code, which recordReport turns into a report along with the
 * design's file name, the dataset name and the rows; texts known only at print time are then set
 * on that report by object name. The object names in listDesign and cardDesign are therefore a
 * contract with listReport and cardReport. Cards read their rows through PortraitColumn, which
 * adds a picture path. The two design functions pass no rows and open the designer instead of the
 * preview.
 */
#include "casefiles/kit/CaseReportPrint.h"

#include "casefiles/data/FolderReportData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/RecordPrint.h"
#include "foundation/app/shared/ReportOptionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/grid/GridTypes.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QIdentityProxyModel>

namespace casefiles {

namespace {

const QString kArea = QStringLiteral("Reports/Folder");
const QString kListDataset = QStringLiteral("frxDBPerson");
const QString kCardDataset = QStringLiteral("CartDBDataset");
const QString kCardFile = QStringLiteral("Cart.fr3");

// The rows with one more column, PicAddress: the main person's portrait file when it exists.
// Portraits are looked up once for all rows; a file is checked when its row is printed.
class PortraitColumn : public QIdentityProxyModel
{
public:
    // Finds the key column by field name, ignoring case, so the order of the columns does not
    // matter. Without a MainPersonId column m_personColumn stays -1 and data() gives nothing for
    // PicAddress. The wrapped rows stay the caller's and must outlive this model.
    explicit PortraitColumn(QAbstractItemModel *rows) : m_pics(FolderReportData::portraitPics())
    {
        setSourceModel(rows);
        for (int c = 0; c < rows->columnCount(); ++c)
            if (rows->headerData(c, Qt::Horizontal, FieldNameRole)
                    .toString()
                    .compare(QLatin1String("MainPersonId"), Qt::CaseInsensitive) == 0)
                m_personColumn = c;
        // The trailing slash matters: data() appends the picture name directly, so a name of 51
        // becomes PersonPic/Pic/51.jpg under the file store root.
        m_root = QDir(TLib::fileStoreRoot()).filePath(QStringLiteral("PersonPic/Pic/"));
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return QIdentityProxyModel::columnCount(parent) + 1;
    }
    // The base class asks the source for the index, and the source has no such column, so the
    // extra cell's index is made here.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (column == picColumn())
            return createIndex(row, column);
        return QIdentityProxyModel::index(row, column, parent);
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    // The extra column has no source cell; an invalid index keeps inherited calls that map through
    // here from reaching past the source's last column.
    QModelIndex mapToSource(const QModelIndex &proxy) const override
    {
        if (proxy.column() == picColumn())
            return {};
        return QIdentityProxyModel::mapToSource(proxy);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && section == picColumn())
            return role == Qt::DisplayRole || role == FieldNameRole ? QVariant(QStringLiteral("PicAddress"))
                                                                    : QVariant();
        return QIdentityProxyModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() != picColumn())
            return QIdentityProxyModel::data(index, role);
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || m_personColumn < 0)
            return {};
        // EditRole asks for the underlying key rather than its display text. A null key, a person
        // without a portrait entry and a file that is not on disk all end in an empty string.
        const QVariant person = sourceModel()->index(index.row(), m_personColumn).data(Qt::EditRole);
        const QString pic = person.isNull() ? QString() : m_pics.value(person.toLongLong());
        if (pic.isEmpty())
            return QString();
        const QString path = m_root + pic + QStringLiteral(".jpg");
        return QFileInfo::exists(path) ? path : QString();
    }

private:
    // The extra column sits right after the source's own: with 12 source columns, 0 to 11 pass
    // through and 12 is PicAddress. The position is worked out on each call, and is 0 while no
    // source is set.
    int picColumn() const { return sourceModel() ? sourceModel()->columnCount() : 0; }
    QHash<qint64, QString> m_pics;
    QString m_root;
    int m_personColumn = -1;
};

rpt::ReportObject *renamed(rpt::ReportDesign &d, const QString &from, const QString &to)
{
    rpt::ReportObject *o = d.findObject(from);
    if (o)
        o->name = to;
    return o;
}

} // namespace

namespace CaseReportPrint {

rpt::ReportDesign listDesign(const ListPrint &print)
{
    rpt::ReportDesign d =
        rpt::makeListDesign(kListDataset, print.columns, print.presetTitle.trimmed(), rpt::PaperSize::A4, true);
    // listReport sets its texts under these new names, so a name changed here must change there
    // too.
    renamed(d, QStringLiteral("Memo1"), QStringLiteral("ReportNameText"));
    renamed(d, QStringLiteral("CompanyNameText"), QStringLiteral("CompanyName"));
    // The footer text under the last row.
    rpt::ReportPage &page = d.pages.front();
    rpt::Band summary;
    summary.kind = rpt::BandKind::ReportSummary;
    summary.height = 10;
    rpt::ReportObject footer;
    footer.name = QStringLiteral("FooterMemo");
    footer.rect = QRectF(0, 1, page.setup.printableWidth(), 8);
    footer.stretch = true;
    summary.objects.push_back(footer);
    // The summary goes in front of the page footer band, or at the end when the design has none.
    auto at = page.bands.begin();
    while (at != page.bands.end() && at->kind != rpt::BandKind::PageFooter)
        ++at;
    page.bands.insert(at, summary);
    return d;
}

std::unique_ptr<rpt::Report> listReport(const ListPrint &print, QAbstractItemModel *rows, const QString &title,
                                        const QString &footer)
{
    auto report = recordReport(kArea, print.fileName, listDesign(print), kListDataset, rows, QString());
    if (!report)
        return nullptr;
    report->setMemoText(QStringLiteral("ReportNameText"), title);
    report->setMemoText(QStringLiteral("FooterMemo"), footer);
    report->setMemoText(QStringLiteral("CompanyName"), organisation().OrganisationName);
    return report;
}

void printList(QWidget *parent, const ListPrint &print, QAbstractItemModel *rows)
{
    TReportOptionForm options(print.presetTitle, QString(), parent);
    TLib::ShowDialog(&options);
    if (options.ReportTitle().isEmpty())
        return;
    if (auto report = listReport(print, rows, options.ReportTitle(), options.ReportFooter()))
        report->showPreview(parent);
}

void designList(QWidget *parent, const ListPrint &print)
{
    if (auto report = recordReport(kArea, print.fileName, listDesign(print), kListDataset, nullptr, QString()))
        report->showDesigner(parent);
}

rpt::ReportDesign cardDesign()
{
    rpt::DesignBuilder b;
    const double w = b.width();
    const double cardW = 86, cardH = 56;
    // Centres the card: on a printable width of 190 the left edge falls at (190 - 86) / 2 = 52.
    const double left = (w - cardW) / 2;
    b.variable(QStringLiteral("CompanyName"));
    // The band is 6 taller than the card, which leaves a gap before the next one.
    rpt::Band &band = b.band(rpt::BandKind::MasterData, cardH + 6, kCardDataset);
    band.name = QStringLiteral("CardBand");
    // Makes a data expression such as [CartDBDataset."FolderId"]; the picture field below takes
    // the same form without the brackets.
    const auto field = [](const QString &name) { return QStringLiteral("[%1.\"%2\"]").arg(kCardDataset, name); };
    rpt::ReportObject &frame = b.memo(QStringLiteral("CardFrame"), QRectF(left, 0, cardW, cardH), QString());
    frame.frame = {true, true, true, true, 0.8};
    rpt::ReportObject &company =
        b.memo(QStringLiteral("CompanyNameText"), QRectF(left + 2, 1, cardW - 4, 8), QStringLiteral("[CompanyName]"));
    company.hAlign = rpt::HAlign::Center;
    company.bold = true;
    company.fontFamily = QStringLiteral("B Titr");
    company.fontSize = 11;
    rpt::ReportObject &heading =
        b.memo(QStringLiteral("CardTitle"), QRectF(left + 2, 9, cardW - 4, 6), QStringLiteral("کارت عضویت"));
    heading.hAlign = rpt::HAlign::Center;
    heading.fontSize = 10;
    rpt::ReportObject &photo = b.picture(QStringLiteral("Portrait"), QRectF(left + 3, 16, 24, 30));
    photo.pictureField = QStringLiteral("%1.\"PicAddress\"").arg(kCardDataset);
    photo.frame = {true, true, true, true, 0.5};
    // The text starts 2 beyond the portrait, which ends at left + 27, and its width of 55 ends 2
    // short of the card's right edge.
    const double textLeft = left + 29, textW = cardW - 31;
    const QList<std::pair<QString, QString>> lines{
        {QStringLiteral("ش پرونده : "), field(QStringLiteral("FolderId"))},
        {QStringLiteral("نام : "), field(QStringLiteral("Name")) + QLatin1Char(' ') + field(QStringLiteral("Family"))},
        {QStringLiteral("نام پدر : "), field(QStringLiteral("MainPersonFatherName"))},
        {QStringLiteral("کد ملی : "), field(QStringLiteral("MainPersonNatCode"))},
        {QStringLiteral("نوع پرونده : "), field(QStringLiteral("FolderType"))},
        {QStringLiteral("تاریخ پذیرش : "), field(QStringLiteral("PazireshDate"))}};
    // Six lines of 5.5 starting at 16 end at 49, exactly where the date box begins (56 - 7), so a
    // seventh line would overlap it.
    double y = 16;
    int i = 0;
    for (const auto &[caption, value] : lines) {
        rpt::ReportObject &m =
            b.memo(QStringLiteral("CardLine%1").arg(++i), QRectF(textLeft, y, textW, 5.5), caption + value);
        m.fontSize = 9;
        y += 5.5;
    }
    rpt::ReportObject &date = b.memo(QStringLiteral("DateText"), QRectF(left + 2, cardH - 7, 30, 6), QString());
    date.rtl = false;
    date.fontSize = 8;
    return b.design();
}

std::unique_ptr<QAbstractItemModel> withPicAddress(QAbstractItemModel *rows)
{
    return std::make_unique<PortraitColumn>(rows);
}

Cards cardReport(QAbstractItemModel *rows)
{
    Cards cards;
    // Cards keeps this wrapper beside the report because the report is built over it. Members are
    // destroyed in reverse order of declaration, so the report goes before its rows.
    cards.rows = std::make_unique<PortraitColumn>(rows);
    cards.report = recordReport(kArea, kCardFile, cardDesign(), kCardDataset, cards.rows.get(), QString());
    if (!cards.report)
        return cards;
    rpt::Report *report = cards.report.get();
    report->setVariable(QStringLiteral("CompanyName"), organisation().OrganisationName);
    // A design file can differ from the built-in design and lack these memos, so each is looked
    // for before it is set.
    if (report->hasObject(QStringLiteral("CompanyNameText")))
        report->setMemoText(QStringLiteral("CompanyNameText"), organisation().OrganisationName);
    if (report->hasObject(QStringLiteral("DateText")))
        report->setMemoText(QStringLiteral("DateText"), todayDate().ShamsiToday);
    return cards;
}

void printCards(QWidget *parent, QAbstractItemModel *rows)
{
    Cards cards = cardReport(rows);
    if (cards.report)
        cards.report->showPreview(parent);
}

void designCards(QWidget *parent)
{
    if (auto report = recordReport(kArea, kCardFile, cardDesign(), kCardDataset, nullptr, QString()))
        report->showDesigner(parent);
}

} // namespace CaseReportPrint

} // namespace casefiles
