-- Providers, templates, options and placeholders of the text messages, and the claim a
-- workstation puts on a waiting message while it sends it.
CREATE TABLE SMSSamaneh (
  SMSSamanehId VARCHAR(50) NOT NULL PRIMARY KEY,
  SMSSamanehName VARCHAR(100) NOT NULL
);
INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES ('SMSMelli', 'سامانه پیامک ملی');
INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES ('SMSZarvenk', 'سامانه پیامک زرونک');
INSERT INTO SMSSamaneh (SMSSamanehId, SMSSamanehName) VALUES ('ArdinData', 'آردین دیتا');

-- SQLite cannot add a reference to an existing table: triggers refuse what it would.
CREATE TRIGGER FK_SMSLine_SMSSamaneh_Insert BEFORE INSERT ON SMSLine WHEN NEW.SMSSamanehId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SMSSamaneh WHERE SMSSamanehId = NEW.SMSSamanehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: SMSLine.SMSSamanehId'); END;
CREATE TRIGGER FK_SMSLine_SMSSamaneh_Update BEFORE UPDATE OF SMSSamanehId ON SMSLine WHEN NEW.SMSSamanehId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SMSSamaneh WHERE SMSSamanehId = NEW.SMSSamanehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: SMSLine.SMSSamanehId'); END;
CREATE TRIGGER FK_SMSSamaneh_Delete BEFORE DELETE ON SMSSamaneh WHEN EXISTS (SELECT 1 FROM SMSLine WHERE SMSSamanehId = OLD.SMSSamanehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: SMSLine.SMSSamanehId'); END;
CREATE TRIGGER FK_SMSSamaneh_Rekey BEFORE UPDATE OF SMSSamanehId ON SMSSamaneh WHEN OLD.SMSSamanehId <> NEW.SMSSamanehId AND EXISTS (SELECT 1 FROM SMSLine WHERE SMSSamanehId = OLD.SMSSamanehId) BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: SMSLine.SMSSamanehId'); END;
