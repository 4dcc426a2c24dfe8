#pragma once
// Tfinancial: the lookups of the money side: accounts, service types, the goods catalogue and,
// with the warehouse switch on, the outside accounting program's goods and stock. Combo fillers
// work as TPrjLib's (text shown, key in the item data, nothing selected). Database errors, also
// of the accounting link, are thrown as db::DbError.

#include "foundation/core/prj/TPrjLib.h"
#include "foundation/text/FoundationNamespace.h"

#include <optional>

namespace foundation {

// What a goods issue posting came to; the messages are shown through TPrjLib's message hook.
struct SanadOutcome
{
    enum Result { Posted, NoLedger, Failed };
    Result result = Failed;
    QString error;        // the failure's own text
    qint64 factorNum = 0; // the invoice number taken (Posted)
    qint64 sanadNum = 0;  // the document number taken (Posted)
};

class Tfinancial : public TPrjLib
{
public:
    // Every account, in key order.
    static QList<LookupItem> hesabRows();
    // Goods groups: the program's own, or with the warehouse switch on the outside program's
    // (after copying what is missing into the catalogue).
    static QList<LookupItem> kalaGroupRows();
    // The goods of a group (empty code: every goods) by name, from the catalogue or the outside
    // program as kalaGroupRows; a code that is no whole number gives none.
    static QList<LookupItem> kalaRows(const QString &kalaGroupCode);
    // The program's own catalogue whatever the warehouse switch says (a statement's goods line):
    // groups by name; a group's goods by name (none for a code that is no whole number).
    static QList<LookupItem> catalogueGroupRows();
    static QList<LookupItem> catalogueKalaRows(const QString &kalaGroupCode);
    // Active service types of a group by name; with cash set only those of that kind. An empty
    // or non-numeric group gives none.
    static QList<LookupItem> khadamatTypeRows(const QString &khadamatGroupId, std::optional<bool> cash = std::nullopt);
    // Active service groups owning an active service type of the payment type's kind (1 cash,
    // any other value non-cash), each once; a group with both kinds is listed under both.
    static QList<LookupItem> khadamatGroupRows(int paymentType);

    // Every contracted dowry shop by name (the goods library's table).
    static QList<LookupItem> jahiziehShopRows();

    template <class C> static void CreateHesabCombo(C *c) { Fill(c, hesabRows()); }
    template <class C> static void CreateJahiziehShopCombo(C *c) { Fill(c, jahiziehShopRows()); }
    template <class C> static void CreateKalaGroupCombo(C *c) { Fill(c, kalaGroupRows()); }
    template <class C> static void CreateCatalogueKalaGroupCombo(C *c) { Fill(c, catalogueGroupRows()); }
    template <class C> static void CreateCatalogueKalaCombo(C *c, const QString &kalaGroupCode)
    {
        Fill(c, catalogueKalaRows(kalaGroupCode));
    }
    template <class C> static void CreateKalaCombo(C *c, const QString &kalaGroupCode)
    {
        Fill(c, kalaRows(kalaGroupCode));
    }
    template <class C> static void CreateKhadamatTypeCombo(C *c, const QString &khadamatGroupId, bool cash)
    {
        Fill(c, khadamatTypeRows(khadamatGroupId, cash));
    }
    template <class C> static void CreateKhadamatTypeCombo(C *c, const QString &khadamatGroupId)
    {
        Fill(c, khadamatTypeRows(khadamatGroupId));
    }
    // Hides TPrjLib's filler of every active group: the money screens list groups by kind.
    template <class C> static void CreateKhadamatGroupCombo(C *c, int paymentType)
    {
        Fill(c, khadamatGroupRows(paymentType));
    }

    // The service group of a service type, as text; empty when there is none.
    static QString KhadamatTypeIDToKhadamatGroupID(const QString &khadamatTypeId);
    // The catalogue group of a goods code, as text; empty when there is none.
    static QString KalaIDToKalagroupID(const QString &kalaCode);
    // The catalogue's sale price of the goods in rials; 0 for an empty code, no row or no price.
    static qint64 GetKalaPrice(const QString &kalaCode);
    // Stock of the goods in the outside program: goods in minus goods out; 0 for an empty code.
    static double ParsianKalaRemain(const QString &kalaCode);
    // ParsianKalaRemain's companion on the catalogue: GetKalaPrice as a real number.
    static double ParsianKalaPrice(const QString &kalaCode);
    // Posts one goods issue to the outside program: an invoice line (goods out) and a two-row
    // document (the goods' ledger codes against the account's), each row worth `total` (none:
    // count x unit price; a payment passes what it paid, which a rounded unit price need not
    // reach), numbered as the greatest number plus one. All of it or nothing: one transaction on
    // the link, its number reads locking the tables until the commit. Goods or an account
    // without Kol: MsgSanadNoLedger, nothing written. A failure: its text, then MsgSanadFailed.
    static SanadOutcome ParsianCreateSanad(const QString &kalaCode, qint64 unitPrice, qint64 count, qint64 hesabId,
                                           std::optional<qint64> total = std::nullopt);
    static const QString MsgSanadNoLedger;
    static const QString MsgSanadFailed;

    // Copies the outside program's goods groups and goods that the catalogue lacks (one
    // transaction); rows already present are left as they are.
    static void SyncKalaGroupANDKalaWithParsian();
};

} // namespace foundation
