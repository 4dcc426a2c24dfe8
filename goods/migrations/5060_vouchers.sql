-- Voucher groups and their vouchers. A barcode is worth goods, so it is unique; a voucher
-- keeps the key of the aid row its delivery booked, which the payment desks may delete
-- (the voucher then forgets it). PrintNo starts at 0 so that each print can count up.
CREATE TABLE BonGroup (
  BonGroupId INTEGER NOT NULL PRIMARY KEY,
  BonGroupName VARCHAR(50) NOT NULL,
  Kala VARCHAR(200),
  StartDate VARCHAR(10) NOT NULL,
  EndDate VARCHAR(10) NOT NULL,
  Time VARCHAR(150),
  Address VARCHAR(150),
  Phone VARCHAR(50),
  Comment VARCHAR(500),
  Amount BIGINT NOT NULL
);

CREATE TABLE Bon (
  BonId BIGINT NOT NULL PRIMARY KEY,
  BonGroupId INTEGER NOT NULL REFERENCES BonGroup (BonGroupId),
  Barcode BIGINT NOT NULL UNIQUE,
  Spend SMALLINT NOT NULL DEFAULT 0,
  HesabId INTEGER REFERENCES Hesab (HesabId),
  FolderId BIGINT REFERENCES Folder (FolderId),
  SMSSend INTEGER,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  PrintNo INTEGER NOT NULL DEFAULT 0,
  PrintDate VARCHAR(10),
  TahvilDate VARCHAR(10),
  NationalCode VARCHAR(10),
  GirandehTypeId INTEGER,
  DirectPaymentId BIGINT REFERENCES DirectPayment (DirectPaymentId) ON DELETE SET NULL
);
CREATE INDEX IX_Bon_Group_Folder ON Bon (BonGroupId, FolderId);
CREATE INDEX IX_Bon_TahvilDate ON Bon (TahvilDate);
CREATE INDEX IX_Bon_Spend_Folder ON Bon (Spend, FolderId);
-- A payment deleted at a desk finds its voucher without reading them all.
CREATE INDEX IX_Bon_DirectPayment ON Bon (DirectPaymentId);
CREATE INDEX IX_Bon_Folder ON Bon (FolderId);
