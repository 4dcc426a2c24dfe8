-- A shop's purchases newest first, ties by number, read from the index without sorting.
CREATE INDEX IX_Buy_ShopDateNo ON Buy (ShopId, BuyDate, BuyNo);
