-- Loans with their instalments and statements of account with their pictures. Instalments and
-- picture rows go together with their loan or statement, so they reference it.
CREATE TABLE Vam (
  VamId INTEGER NOT NULL PRIMARY KEY,
  FolderId BIGINT NOT NULL REFERENCES Folder (FolderId),
  VamDahande VARCHAR(50),
  VamAmount BIGINT,
  GhestAmount BIGINT,
  StartDate VARCHAR(10),
  EndDate VARCHAR(10),
  VamCmnt VARCHAR(500),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);
CREATE INDEX IX_Vam_Folder ON Vam (FolderId);

CREATE TABLE Ghest (
  GhestId INTEGER NOT NULL PRIMARY KEY,
  VamId INTEGER NOT NULL REFERENCES Vam (VamId),
  Amount BIGINT,
  GhestDate VARCHAR(10),
  Paid SMALLINT NOT NULL DEFAULT 0,
  PayDate VARCHAR(10),
  AmountPay BIGINT,
  PayCmnt VARCHAR(1000),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);
CREATE INDEX IX_Ghest_Vam ON Ghest (VamId);

CREATE TABLE SorateHesab (
  SorateHesabId BIGINT NOT NULL PRIMARY KEY,
  FolderId BIGINT NOT NULL REFERENCES Folder (FolderId),
  SorateHesabDate VARCHAR(10),
  Title VARCHAR(90),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);
CREATE INDEX IX_SorateHesab_Folder ON SorateHesab (FolderId);

CREATE TABLE SorateHesabPic (
  SorateHesabId BIGINT NOT NULL PRIMARY KEY REFERENCES SorateHesab (SorateHesabId),
  Pic1 VARCHAR(250),
  Pic2 VARCHAR(250),
  Pic3 VARCHAR(250)
);
