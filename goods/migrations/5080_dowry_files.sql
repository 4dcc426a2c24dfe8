-- Dowry files: the five lists they refer to, the files themselves, and the ledger, pledges and
-- transfers kept against a file. States 1 (new) and 4 (completed) are the program's own and are
-- seeded; their names stay the users'.
CREATE TABLE JahiziehState (
  JahiziehStateId INTEGER NOT NULL PRIMARY KEY,
  JahiziehStateName VARCHAR(50)
);
INSERT INTO JahiziehState (JahiziehStateId, JahiziehStateName) VALUES (1, 'جدید'), (4, 'تکمیل شده');

CREATE TABLE JahiziehSarparastState (
  JahiziehSarparastStateId INTEGER NOT NULL PRIMARY KEY,
  JahiziehSarparastStateName VARCHAR(50)
);

CREATE TABLE JahiziehKheirieh (
  JahiziehKheiriehId INTEGER NOT NULL PRIMARY KEY,
  JahiziehKheiriehName VARCHAR(50)
);

CREATE TABLE JahiziehShop (
  JahiziehShopId INTEGER NOT NULL PRIMARY KEY,
  ShopName VARCHAR(50),
  Phone VARCHAR(11),
  Mobile VARCHAR(11),
  Address VARCHAR(250),
  KalaGroup_Code INTEGER REFERENCES KalaGroup (KalaGroup_Code)
);

CREATE TABLE Hamy (
  HamyId INTEGER NOT NULL PRIMARY KEY,
  HamyName VARCHAR(50),
  HamyFamily VARCHAR(50),
  HamyMobile VARCHAR(11),
  HamyPhone VARCHAR(11),
  HamyAddress VARCHAR(250)
);

CREATE TABLE Jahizieh (
  JahiziehId INTEGER NOT NULL PRIMARY KEY,
  FolderId BIGINT REFERENCES Folder (FolderId),
  AroosName VARCHAR(50),
  AroosFamily VARCHAR(50),
  AroosFatherName VARCHAR(50),
  AroosSayyed SMALLINT,
  AroosNationalCode VARCHAR(10),
  AroosBirthDate VARCHAR(10),
  AroosMobile VARCHAR(11),
  AroosYatim SMALLINT,
  Comment VARCHAR(250),
  DamadName VARCHAR(50),
  DamadFamily VARCHAR(50),
  DamadFatherName VARCHAR(50),
  DamadNationalCode VARCHAR(10),
  DamadBirthDate VARCHAR(10),
  DamadSayyed SMALLINT,
  GhabalehSerial VARCHAR(50),
  AghdDate VARCHAR(10),
  CartexSerial VARCHAR(50),
  jahiziehKheiriehId INTEGER REFERENCES JahiziehKheirieh (JahiziehKheiriehId),
  GhabalehCmnt VARCHAR(250),
  SarparastName VARCHAR(50),
  SarparastFamily VARCHAR(50),
  SarparastSayyed SMALLINT,
  SarparastNationalCode VARCHAR(10),
  FamilyTypeId INTEGER REFERENCES FamilyType (FamilyTypeId),
  SarparastBirthDate VARCHAR(10),
  JahiziehSarparastStateId INTEGER REFERENCES JahiziehSarparastState (JahiziehSarparastStateId),
  SarparastJob VARCHAR(50),
  SarparastMobile VARCHAR(11),
  SarparastPhone VARCHAR(11),
  SarparastAddress VARCHAR(250),
  HomestateId SMALLINT REFERENCES HomeState (HomeStateId),
  SarparastCmnt VARCHAR(250),
  JahiziehStateId INTEGER NOT NULL DEFAULT 1 REFERENCES JahiziehState (JahiziehStateId)
);
CREATE INDEX IX_Jahizieh_AroosNationalCode ON Jahizieh (AroosNationalCode);
CREATE INDEX IX_Jahizieh_Folder ON Jahizieh (FolderId);
CREATE INDEX IX_Jahizieh_AroosFamily ON Jahizieh (AroosFamily);

-- + credit, - debit; the balance is the sum. TableName/TableID name the row that booked it
-- ('JahiziehHamy', 'JahiziehHavaleh', 'Sale'); an empty TableName is a credit typed by hand.
CREATE TABLE JahiziehAcc (
  JahiziehAccId INTEGER NOT NULL PRIMARY KEY,
  JahiziehId INTEGER NOT NULL REFERENCES Jahizieh (JahiziehId),
  Title VARCHAR(100),
  Date VARCHAR(10),
  Amount BIGINT,
  BedOrBes SMALLINT,
  Cmnt VARCHAR(150),
  Year INTEGER,
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100),
  TableID BIGINT,
  TableName VARCHAR(50)
);
CREATE INDEX IX_JahiziehAcc_Source ON JahiziehAcc (JahiziehId, TableName, TableID);

CREATE TABLE JahiziehHamy (
  JahiziehHamyId INTEGER NOT NULL PRIMARY KEY,
  JahiziehId INTEGER NOT NULL REFERENCES Jahizieh (JahiziehId),
  HamyId INTEGER REFERENCES Hamy (HamyId),
  Date VARCHAR(10),
  Price SMALLINT,
  Kala_Code INTEGER REFERENCES Kala (Kala_Code),
  Number INTEGER,
  Amount BIGINT,
  Comment VARCHAR(250)
);
CREATE INDEX IX_JahiziehHamy_File ON JahiziehHamy (JahiziehId);
CREATE INDEX IX_JahiziehHamy_Hamy ON JahiziehHamy (HamyId);

CREATE TABLE JahiziehHavaleh (
  JahiziehHavalehId INTEGER NOT NULL PRIMARY KEY,
  JahiziehId INTEGER NOT NULL REFERENCES Jahizieh (JahiziehId),
  JahiziehShopId INTEGER REFERENCES JahiziehShop (JahiziehShopId),
  Kala_Code INTEGER REFERENCES Kala (Kala_Code),
  Number INTEGER,
  Amount BIGINT,
  EtebarAmount BIGINT,
  PayAmount BIGINT,
  Date VARCHAR(10),
  Comment VARCHAR(250)
);
CREATE INDEX IX_JahiziehHavaleh_File ON JahiziehHavaleh (JahiziehId);
CREATE INDEX IX_JahiziehHavaleh_Shop ON JahiziehHavaleh (JahiziehShopId);

-- The dowry shop's sales of one file.
CREATE INDEX IX_Sale_ShopId_ID ON Sale (ShopId, ID);
