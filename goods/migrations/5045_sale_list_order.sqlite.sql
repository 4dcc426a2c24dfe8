-- A shop's sales of one user in the list's order, date then number, read from the index without
-- sorting either way.
DROP INDEX IX_Sale_ShopUserDate;
CREATE INDEX IX_Sale_ShopUserDateNo ON Sale (ShopId, UserId, SaleDate, SaleNo);
