#pragma once
// Lays a design out over its datasets (pages of placed bands, no painting) and evaluates the
// objects of a placed band on demand, so that memory grows with the rows, not with drawn text.

#include "platform/report/core/Expression.h"
#include "platform/report/core/ReportDesign.h"

#include <QHash>
#include <QImage>
#include <QPointer>

#include <optional>

class QAbstractItemModel;
class QPainter;

namespace rpt {

// What the program supplies to a report: datasets by name, variables, memo texts and pictures.
struct ReportInputs
{
    QHash<QString, QPointer<QAbstractItemModel>> datasets; // keys in lower case
    QHash<QString, QVariant> variables;                    // keys in lower case
    QHash<QString, QString> memoTexts;                     // literal texts, keys in lower case
    QHash<QString, QImage> pictures;                       // keys in lower case
    QString baseFolder;                                    // for relative picture files
};

struct PlacedBand
{
    int band = -1;    // index in the design page
    double y = 0;     // mm from the top of the printable area
    int dataset = -1; // dataset the row belongs to
    int row = -1;
    int line = 0;                        // row number within its group, from 1
    int scopeFirst = -1, scopeLast = -1; // rows that aggregates run over
    double height = 0;                   // mm as laid out: the design height, or more when a stretching memo needs it
};

struct PreparedPage
{
    int designPage = 0;
    std::vector<PlacedBand> bands;
    std::vector<int> cursors;                          // dataset positions when the page starts
    int firstRow = -1, lastRow = -1, rowsDataset = -1; // master rows shown on the page
    double headerY = 0;                                // the first page's header stands below the report title
};

class ReportEngine : public ExprContext
{
public:
    ReportEngine(const ReportDesign &design, const ReportInputs &inputs);

    void prepare();
    int pageCount() const { return int(m_pages.size()); }
    const PreparedPage &page(int i) const { return m_pages[size_t(i)]; }
    const ReportDesign &design() const { return m_design; }
    QSizeF pageSizeMm(int i) const;

    // Paints page i; the painter's device decides the resolution.
    void paintPage(int i, QPainter &painter);

    // Evaluation of one object of a band placed on a page (used by painting and exports).
    void enterPage(int i);
    void enterBand(const PlacedBand &pb);
    QString memoText(const ReportObject &obj, bool *failed);
    bool memoValue(const ReportObject &obj, QVariant *out); // raw value of a single-field memo
    QImage pictureImage(const ReportObject &obj);
    // The height of a band for the current row: its design height, grown so that each stretching
    // memo holds its wrapped text.
    double bandHeightFor(const Band &band);

    // ExprContext
    bool fieldValue(const QString &dataset, const QString &field, QVariant *out) override;
    bool variableValue(const QString &name, QVariant *out) override;
    bool aggregate(const QString &fn, const Expression &arg, QVariant *out, QString *error) override;

private:
    struct Dataset
    {
        QString name;
        QPointer<QAbstractItemModel> model;
        QHash<QString, int> columns; // lower-case field name -> column
        // A grid's list is read once, front to back, with only the fields the design uses:
        // lower-case field name -> its place in each row of `values` (rows x kept.size()).
        QHash<QString, int> kept;
        int width = 0;
        std::vector<QVariant> values;
        int rows = 0;
        int cursor = 0;
    };

    // What a memo of the design prints: the program's literal text or its compiled template,
    // looked up once per memo rather than by its name in every row.
    struct MemoSource
    {
        std::optional<QString> literal;
        TextTemplate text;
    };
    const MemoSource &memoSource(const ReportObject &obj);
    int datasetIndex(const QString &name) const;
    // The fields of `dataset` that the design's texts, pictures and group conditions read.
    QStringList usedFields(const QString &dataset);
    void keepRows(Dataset &ds);
    void layoutPage(int designPage);
    const TextTemplate &compiled(const QString &text);

    const ReportDesign &m_design;
    const ReportInputs &m_inputs;
    std::vector<Dataset> m_datasets;
    std::vector<PreparedPage> m_pages;
    QHash<QString, TextTemplate> m_templates;
    QHash<const ReportObject *, MemoSource> m_memoSources;
    QHash<std::pair<const ReportObject *, QString>, double> m_heights; // measured stretching memos
    // Evaluation state
    int m_pageNo = 0;
    int m_line = 0;
    int m_scopeDataset = -1, m_scopeFirst = -1, m_scopeLast = -1;
};

} // namespace rpt
