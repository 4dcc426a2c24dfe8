-- A shop's sales of one user in the list's order, date then number, read from the index without
-- sorting either way: newest first when the list opens at its last rows, oldest first when
-- scrolled to its top (the lists put empty values first when ascending).
DROP INDEX IX_Sale_ShopUserDate;
CREATE INDEX IX_Sale_ShopUserDateNo ON Sale (ShopId, UserId, SaleDate DESC NULLS LAST, SaleNo DESC NULLS LAST);
