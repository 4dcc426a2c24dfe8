-- A help row names its supporter: a supporter with help rows cannot be deleted or rekeyed, and a
-- help row cannot name a supporter that is gone. SQLite cannot add the reference to the existing
-- table, so triggers refuse what it would.
CREATE TRIGGER FK_KheiriehHelp_Kheirieh_Insert BEFORE INSERT ON KheiriehHelp WHEN NEW.KheiriehId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Kheirieh WHERE KheiriehId = NEW.KheiriehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: KheiriehHelp.KheiriehId'); END;
CREATE TRIGGER FK_KheiriehHelp_Kheirieh_Update BEFORE UPDATE OF KheiriehId ON KheiriehHelp WHEN NEW.KheiriehId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Kheirieh WHERE KheiriehId = NEW.KheiriehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: KheiriehHelp.KheiriehId'); END;
CREATE TRIGGER FK_Kheirieh_Delete BEFORE DELETE ON Kheirieh WHEN EXISTS (SELECT 1 FROM KheiriehHelp WHERE KheiriehId = OLD.KheiriehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: KheiriehHelp.KheiriehId'); END;
CREATE TRIGGER FK_Kheirieh_Rekey BEFORE UPDATE OF KheiriehId ON Kheirieh WHEN OLD.KheiriehId <> NEW.KheiriehId AND EXISTS (SELECT 1 FROM KheiriehHelp WHERE KheiriehId = OLD.KheiriehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: KheiriehHelp.KheiriehId'); END;
