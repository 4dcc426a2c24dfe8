-- Side records of a case file and their stored files. Pictures and documents live in the file
-- store; the Pic columns hold the stored file's key text.
CREATE TABLE MedicineData (
  MedicineDataId BIGINT NOT NULL PRIMARY KEY,
  FolderId BIGINT REFERENCES Folder (FolderId),
  Person_Code BIGINT REFERENCES Person (Person_Code),
  MedicineStateId INTEGER REFERENCES MedicineState (MedicineStateId),
  TashkhisDate VARCHAR(10),
  LastVisitDate VARCHAR(10),
  Bimarestan VARCHAR(50),
  Doctor VARCHAR(50),
  SickReason TEXT,
  DoctorView TEXT,
  DarmanDo TEXT,
  Daro TEXT,
  Pic1 VARCHAR(50),
  Pic2 VARCHAR(50),
  Pic3 VARCHAR(50),
  Pic4 VARCHAR(50),
  Pic5 VARCHAR(50),
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100)
);

CREATE TABLE PersonFamily (
  PersonFamilyId BIGINT NOT NULL PRIMARY KEY,
  FolderId BIGINT REFERENCES Folder (FolderId),
  RelationId INTEGER REFERENCES Relation (RelationId),
  Name VARCHAR(100),
  Family VARCHAR(80),
  IdCertNo VARCHAR(50),
  NatCode CHAR(10),
  BirthYear CHAR(4),
  JobId INTEGER REFERENCES Job (JobId),
  Tell VARCHAR(11),
  Cell VARCHAR(11),
  TellJob VARCHAR(11),
  Addr VARCHAR(150),
  AddrJob VARCHAR(150),
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100)
);

-- KheiriehId has no declared reference: supporters are deleted without touching their help rows.
-- HelpPrice holds whole rials as a number.
CREATE TABLE KheiriehHelp (
  KheiriehHelpId INTEGER NOT NULL PRIMARY KEY,
  FolderId BIGINT REFERENCES Folder (FolderId),
  KheiriehId INTEGER,
  HelpTypeId SMALLINT REFERENCES HelpType (HelpTypeId),
  Date VARCHAR(10),
  HelpPrice BIGINT,
  Babat VARCHAR(50),
  Cmnt TEXT,
  Year INTEGER,
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100)
);

CREATE TABLE Reminder (
  ReminderId INTEGER NOT NULL PRIMARY KEY,
  Person_Code BIGINT REFERENCES Person (Person_Code),
  Date VARCHAR(10),
  Writer VARCHAR(100),
  ReminderText VARCHAR(100),
  Cmnt TEXT,
  ReminderDate VARCHAR(10),
  CreateInfo VARCHAR(150),
  EditInfo VARCHAR(150)
);

CREATE TABLE Comment (
  CommentId INTEGER NOT NULL PRIMARY KEY,
  Person_Code BIGINT REFERENCES Person (Person_Code),
  Date VARCHAR(10),
  Writer VARCHAR(100),
  CommentText VARCHAR(150),
  Cmnt TEXT,
  CreateInfo VARCHAR(150),
  EditInfo VARCHAR(150)
);

CREATE TABLE KheiriehHelpPics (
  KheiriehHelpId INTEGER NOT NULL PRIMARY KEY REFERENCES KheiriehHelp (KheiriehHelpId),
  Pic VARCHAR(50)
);

CREATE TABLE ReminderPics (
  ReminderId INTEGER NOT NULL PRIMARY KEY REFERENCES Reminder (ReminderId),
  Pic VARCHAR(50)
);

CREATE TABLE CommentPics (
  CommentId INTEGER NOT NULL PRIMARY KEY REFERENCES Comment (CommentId),
  Pic VARCHAR(50)
);

CREATE TABLE FolderPic (
  FolderId BIGINT NOT NULL REFERENCES Folder (FolderId),
  PicTypeId INTEGER NOT NULL REFERENCES PicType (PicTypeId),
  Pic VARCHAR(50),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  PRIMARY KEY (FolderId, PicTypeId)
);

CREATE TABLE PersonPic (
  Person_Code BIGINT NOT NULL REFERENCES Person (Person_Code),
  PicTypeId INTEGER NOT NULL REFERENCES PicType (PicTypeId),
  Pic VARCHAR(50),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  PRIMARY KEY (Person_Code, PicTypeId)
);

CREATE TABLE OtherDocs (
  OtherDocId BIGINT NOT NULL PRIMARY KEY,
  Person_Code BIGINT REFERENCES Person (Person_Code),
  Title VARCHAR(250),
  Pic VARCHAR(50),
  Extention VARCHAR(20),
  CreatInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  Description VARCHAR(500)
);
