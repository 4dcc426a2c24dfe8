/*
 * Fills a read-only window with one request in a single pass of the constructor: the row is read
 * once into a map, each column becomes a text field or memo, and the picture tabs are then keyed
 * by the request code. The tab list is shared with the request editor, which asks for the same
 * tabs with their commands.
 */
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequestData.h"

namespace casefiles {

QList<PictureTabs::Tab> requestPictureTabs(bool editable)
{
    // Read-only tabs get empty command names: with editable false "Loads" becomes an empty string,
    // while Pic, Pic3 and Pic2 stay the same.
    auto names = [editable](const char *a) { return editable ? QString::fromLatin1(a) : QString(); };
    return {
        {QStringLiteral("مدارک درخواست"), QStringLiteral("Pic"), names("Loads"), names("Clear"), names("AMaximize")},
        {QStringLiteral("مدرک درخواست 2"), QStringLiteral("Pic3"), names("Load3"), names("Clear3"), names("Maximize3")},
        {QStringLiteral("اصل درخواست"), QStringLiteral("Pic2"), names("Load2"), names("Clear2"), names("Maximize2")}};
}

TRequestDetailForm::TRequestDetailForm(const RequestDetailInput &input, QWidget *parent)
    : CaseRecordDetailForm(screens::RequestDetail.name(), QStringLiteral("جزئيات درخواست"),
                           QStringLiteral("جزئیات درخواست"), QStringLiteral("RequestPics"),
                           QStringLiteral("Request_Code"), requestPictureTabs(false), parent)
{
    const QVariantMap r = RequestData::read(input.RequestDetailRequestCode);
    // A column absent from the map yields an empty text, so an unread request shows blank fields.
    auto text = [&r](const char *column) { return r.value(QLatin1String(column)).toString(); };
    addField(QStringLiteral("كد درخواست :"), text("Request_Code"));
    addField(QStringLiteral("وضعيت درخواست :"), text("State"));
    addField(QStringLiteral("تاريخ درخواست :"), text("RequestDate"));
    addField(QStringLiteral("نوع درخواست :"), text("RequestType"));
    addField(QStringLiteral("خلاصه درخواست :"), text("Request"));
    addField(QStringLiteral("شماره پرونده :"), text("FolderId"));
    addField(QStringLiteral("متقاضی :"), text("Shakhs"));
    addMemo(QStringLiteral("كارهايي كه نياز است بر روي اين درخواست انجام شود :"), text("DarmanOrder"));
    addMemo(QStringLiteral("كارهايي كه واحد مددكاري برروي درخواست انجام داده است :"), text("MadadKaryReply"));
    addMemo(QStringLiteral("نظر نهايي مديريت :"), text("DarmanView"));
    // An empty map means no row was read, and the pictures then stay without a key.
    if (!r.isEmpty())
        pictures()->setKey(input.RequestDetailRequestCode);
}

} // namespace casefiles
