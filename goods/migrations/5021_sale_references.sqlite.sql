-- SQLite cannot add a reference or a check to an existing table: triggers refuse what they would.
-- The payment method is no reference: the one-step sales write method 1 whether it exists or not.
CREATE TRIGGER FK_Sale_SaleState_Insert BEFORE INSERT ON Sale WHEN NEW.SaleStateId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SaleState WHERE SaleStateId = NEW.SaleStateId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: Sale.SaleStateId'); END;
CREATE TRIGGER FK_Sale_SaleState_Update BEFORE UPDATE OF SaleStateId ON Sale WHEN NEW.SaleStateId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SaleState WHERE SaleStateId = NEW.SaleStateId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: Sale.SaleStateId'); END;
CREATE TRIGGER FK_SaleState_Delete BEFORE DELETE ON SaleState WHEN EXISTS (SELECT 1 FROM Sale WHERE SaleStateId = OLD.SaleStateId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: Sale.SaleStateId'); END;
CREATE TRIGGER FK_SaleState_Rekey BEFORE UPDATE OF SaleStateId ON SaleState WHEN OLD.SaleStateId <> NEW.SaleStateId AND EXISTS (SELECT 1 FROM Sale WHERE SaleStateId = OLD.SaleStateId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: Sale.SaleStateId'); END;
CREATE TRIGGER CK_Sale_ShopId_Insert BEFORE INSERT ON Sale WHEN NEW.ShopId IS NOT NULL AND NEW.ShopId NOT IN (1, 2, 3) BEGIN SELECT RAISE(ABORT, 'CHECK constraint failed: Sale.ShopId'); END;
CREATE TRIGGER CK_Sale_ShopId_Update BEFORE UPDATE OF ShopId ON Sale WHEN NEW.ShopId IS NOT NULL AND NEW.ShopId NOT IN (1, 2, 3) BEGIN SELECT RAISE(ABORT, 'CHECK constraint failed: Sale.ShopId'); END;
