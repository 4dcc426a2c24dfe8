-- The guardian and the introducer of a case file (at most one of each), and its income rows.
CREATE TABLE Ghayem (
  GhayemId BIGINT NOT NULL PRIMARY KEY,
  FolderId BIGINT NOT NULL UNIQUE REFERENCES Folder (FolderId),
  Name VARCHAR(50),
  Family VARCHAR(100),
  IdCertNo VARCHAR(10),
  NatCode VARCHAR(10),
  RelationId INTEGER REFERENCES Relation (RelationId),
  JobId INTEGER REFERENCES Job (JobId),
  Tell VARCHAR(11),
  Cell VARCHAR(11),
  Addr VARCHAR(150),
  TellJob VARCHAR(11),
  AddrJob VARCHAR(150),
  Pic VARCHAR(250),
  Description VARCHAR(250),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);

CREATE TABLE Moaref (
  MoarefId BIGINT NOT NULL PRIMARY KEY,
  FolderId BIGINT NOT NULL UNIQUE REFERENCES Folder (FolderId),
  Name VARCHAR(50),
  Family VARCHAR(100),
  IdCertNo VARCHAR(10),
  NatCode VARCHAR(10),
  RelationId INTEGER REFERENCES Relation (RelationId),
  JobId INTEGER REFERENCES Job (JobId),
  Tell VARCHAR(11),
  Cell VARCHAR(11),
  Addr VARCHAR(150),
  TellJob VARCHAR(11),
  AddrJob VARCHAR(150),
  Description VARCHAR(250),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);

CREATE TABLE Daramad (
  DaramadId INTEGER NOT NULL PRIMARY KEY,
  FolderId BIGINT NOT NULL REFERENCES Folder (FolderId),
  Year VARCHAR(4),
  DaramadTypeId INTEGER REFERENCES DaramadType (DaramadTypeId),
  Details VARCHAR(250),
  Price BIGINT NOT NULL,
  AsarGozar SMALLINT NOT NULL DEFAULT 1
);
CREATE INDEX IX_Daramad_Folder ON Daramad (FolderId);
