-- Message templates (SMSLine NULL: no line chosen), SMS options by name, and the placeholders a
-- message may hold: FieldSql selects the value by the id each "@" stands for, bound as a value.
CREATE TABLE SMSAuto (
  SMSAutoId INTEGER NOT NULL PRIMARY KEY,
  Name VARCHAR(50) NOT NULL UNIQUE,
  Cmnt VARCHAR(50),
  SMSLine BIGINT REFERENCES SMSLine (SMSLine),
  PartName VARCHAR(50) NOT NULL,
  ObjectName VARCHAR(50) NOT NULL,
  Message TEXT,
  Active SMALLINT NOT NULL DEFAULT 0
);
INSERT INTO SMSAuto (SMSAutoId, Name, Cmnt, SMSLine, PartName, ObjectName, Message, Active)
  VALUES (1, 'BonCreate', 'هنگام صدور کالابرگ پیامکی', NULL, 'Bon', 'Bon',
          '«نام و نام خانوادگی سرپرست» گرامی، کالابرگ شماره «شماره کالابرگ» به مبلغ «مبلغ کالابرگ» ریال برای شما صادر شد. زمان مراجعه: «تاریخ شروع کالابرگ» تا «تاریخ پایان کالابرگ»', 1);

CREATE TABLE SMSSetting (
  SettingName VARCHAR(50) NOT NULL PRIMARY KEY,
  SettingValue TEXT
);

CREATE TABLE SMSField (
  SMSFieldId INTEGER NOT NULL PRIMARY KEY,
  FieldName VARCHAR(100) NOT NULL,
  FieldSql VARCHAR(1000) NOT NULL,
  PartName VARCHAR(50) NOT NULL,
  ObjectName VARCHAR(50) NOT NULL
);
CREATE INDEX IX_SMSField_Part ON SMSField (PartName, ObjectName);
-- The case file's own (offered with every message).
INSERT INTO SMSField VALUES (1, '«شماره پرونده»', 'SELECT FolderId FROM Folder WHERE FolderId = @', 'All', 'Folder');
INSERT INTO SMSField VALUES (2, '«نام سرپرست»', 'SELECT Name FROM Folder WHERE FolderId = @', 'All', 'Folder');
INSERT INTO SMSField VALUES (3, '«نام خانوادگی سرپرست»', 'SELECT Family FROM Folder WHERE FolderId = @', 'All', 'Folder');
INSERT INTO SMSField VALUES (4, '«نام و نام خانوادگی سرپرست»', 'SELECT COALESCE(Name, '''') || '' '' || COALESCE(Family, '''') FROM Folder WHERE FolderId = @', 'All', 'Folder');
-- A person of the beneficiary report.
INSERT INTO SMSField VALUES (11, '«نام مددجو»', 'SELECT Name FROM Person WHERE Person_Code = @', 'Folder', 'Person');
INSERT INTO SMSField VALUES (12, '«نام خانوادگی مددجو»', 'SELECT Family FROM Person WHERE Person_Code = @', 'Folder', 'Person');
INSERT INTO SMSField VALUES (13, '«نام پدر مددجو»', 'SELECT FatherName FROM Person WHERE Person_Code = @', 'Folder', 'Person');
-- A goods voucher.
INSERT INTO SMSField VALUES (21, '«شماره کالابرگ»', 'SELECT BonId FROM Bon WHERE BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (22, '«بارکد کالابرگ»', 'SELECT Barcode FROM Bon WHERE BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (23, '«مبلغ کالابرگ»', 'SELECT g.Amount FROM Bon b JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (24, '«کالاهای کالابرگ»', 'SELECT g.Kala FROM Bon b JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (25, '«تاریخ شروع کالابرگ»', 'SELECT g.StartDate FROM Bon b JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (26, '«تاریخ پایان کالابرگ»', 'SELECT g.EndDate FROM Bon b JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (27, '«زمان مراجعه»', 'SELECT g.Time FROM Bon b JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (28, '«نشانی مراجعه»', 'SELECT g.Address FROM Bon b JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = @', 'Bon', 'Bon');
INSERT INTO SMSField VALUES (29, '«تلفن تماس»', 'SELECT g.Phone FROM Bon b JOIN BonGroup g ON g.BonGroupId = b.BonGroupId WHERE b.BonId = @', 'Bon', 'Bon');

-- The workstation that sends a waiting message claims it first (ClaimedBy: user and computer,
-- ClaimedAt: seconds since 1970, UTC); a claimed message is skipped by every other send.
ALTER TABLE SMSSend ADD COLUMN ClaimedBy VARCHAR(100);
ALTER TABLE SMSSend ADD COLUMN ClaimedAt BIGINT;
