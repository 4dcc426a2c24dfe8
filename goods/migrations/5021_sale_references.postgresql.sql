-- The sale header gains its state and shop checks. Rows of older databases are left as they
-- are (NOT VALID); new and changed rows are checked, and a state still in use cannot be deleted.
-- The payment method is no reference: the one-step sales write method 1 whether it exists or not.
ALTER TABLE Sale ADD CONSTRAINT FK_Sale_SaleState FOREIGN KEY (SaleStateId) REFERENCES SaleState (SaleStateId) NOT VALID;
ALTER TABLE Sale ADD CONSTRAINT CK_Sale_ShopId CHECK (ShopId IN (1, 2, 3)) NOT VALID;
