-- A shop's purchases newest first, ties by number, read from the index without sorting (the
-- lists put empty values last when descending).
CREATE INDEX IX_Buy_ShopDateNo ON Buy (ShopId, BuyDate DESC NULLS LAST, BuyNo DESC NULLS LAST);
