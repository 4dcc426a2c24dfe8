-- Foundation tables, the reference lists, and the case-file tables the foundation's services use.
-- Flags are SMALLINT 0/1; stamps are 250 wide so a long audit stamp is never refused.

CREATE TABLE Setting (
  SettingId ${AUTOKEY},
  SettingName VARCHAR(100) NOT NULL UNIQUE,
  SettingValue VARCHAR(1000),
  BINARYVALUE ${BLOB}
);

CREATE TABLE Log (
  LogId BIGINT NOT NULL PRIMARY KEY,
  Year VARCHAR(4),
  Mounth VARCHAR(2),
  Day VARCHAR(2),
  Time VARCHAR(8),
  PCName VARCHAR(50),
  UserId BIGINT,
  Karbar VARCHAR(100),
  FormName VARCHAR(100),
  ActionName VARCHAR(100),
  TableName VARCHAR(50),
  TableIdName VARCHAR(50),
  TableIdValue BIGINT,
  Work VARCHAR(100),
  Cmnt VARCHAR(250)
);
CREATE INDEX IX_Log_Record ON Log (TableName, TableIdName, TableIdValue);

CREATE TABLE Types (
  PartName VARCHAR(50) NOT NULL,
  TypeID SMALLINT NOT NULL,
  TypeName VARCHAR(50),
  Visible SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (PartName, TypeID)
);

CREATE TABLE GroupUser (
  GroupUserId INTEGER NOT NULL PRIMARY KEY,
  GroupName VARCHAR(50),
  Comment VARCHAR(100)
);

CREATE TABLE Users (
  UserId INTEGER NOT NULL PRIMARY KEY,
  UserName VARCHAR(50),
  Password VARCHAR(255),
  GroupUserId INTEGER REFERENCES GroupUser (GroupUserId),
  Name VARCHAR(50),
  Family VARCHAR(100),
  Pic ${BLOB},
  PersonnelID INTEGER,
  ShiftId INTEGER
);

CREATE TABLE Login (
  LoginID INTEGER NOT NULL PRIMARY KEY,
  UserID INTEGER,
  Host VARCHAR(100),
  IP VARCHAR(50),
  LoginDate VARCHAR(10),
  LoginTime VARCHAR(8),
  SqlTime VARCHAR(30),
  Valid SMALLINT
);

CREATE TABLE Form (
  FormId INTEGER NOT NULL PRIMARY KEY CHECK (FormId < 1000),
  Form SMALLINT NOT NULL DEFAULT 1,
  FormName VARCHAR(100),
  FormCaption VARCHAR(200),
  ParentId INTEGER NOT NULL DEFAULT 0,
  Sort INTEGER
);

CREATE TABLE Action (
  ActionId INTEGER NOT NULL PRIMARY KEY,
  FormId INTEGER NOT NULL REFERENCES Form (FormId),
  ActionName VARCHAR(100),
  ActionCaption VARCHAR(200),
  Action SMALLINT NOT NULL DEFAULT 1,
  ParentId INTEGER NOT NULL DEFAULT 0,
  Sort INTEGER
);

CREATE TABLE SecurityForm (
  SecurityFormId INTEGER NOT NULL PRIMARY KEY,
  FormId INTEGER NOT NULL REFERENCES Form (FormId),
  GroupUserId INTEGER NOT NULL REFERENCES GroupUser (GroupUserId),
  Security SMALLINT NOT NULL DEFAULT 1,
  UNIQUE (FormId, GroupUserId)
);

CREATE TABLE SecurityAction (
  SecurityActionId INTEGER NOT NULL PRIMARY KEY,
  ActionId INTEGER NOT NULL REFERENCES Action (ActionId),
  GroupUserId INTEGER NOT NULL REFERENCES GroupUser (GroupUserId),
  Security SMALLINT NOT NULL DEFAULT 1,
  UNIQUE (ActionId, GroupUserId)
);

CREATE TABLE Groups (
  GroupId INTEGER NOT NULL PRIMARY KEY,
  GroupName VARCHAR(100),
  ParentId INTEGER NOT NULL DEFAULT 0,
  SortId INTEGER
);

CREATE TABLE Tag (
  TagId INTEGER NOT NULL PRIMARY KEY,
  TagName VARCHAR(100)
);

CREATE TABLE Property (
  PropertyId INTEGER NOT NULL PRIMARY KEY,
  PropertyName VARCHAR(100)
);

CREATE TABLE KhadamatGroup (
  KhadamatGroupID INTEGER NOT NULL PRIMARY KEY,
  KhadamatGroup VARCHAR(50),
  Active SMALLINT NOT NULL DEFAULT 1,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);

CREATE TABLE KhadamatType (
  KhadamatTypeId INTEGER NOT NULL PRIMARY KEY,
  Text VARCHAR(50),
  KhadamatGroupID INTEGER REFERENCES KhadamatGroup (KhadamatGroupID),
  Cash SMALLINT NOT NULL DEFAULT 1,
  Active SMALLINT NOT NULL DEFAULT 1,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);

CREATE TABLE FolderType (
  FolderTypeId SMALLINT NOT NULL PRIMARY KEY CHECK (FolderTypeId BETWEEN 0 AND 255),
  FolderType VARCHAR(50),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);

CREATE TABLE FolderTypeKhadamat (
  FolderTypeId SMALLINT NOT NULL REFERENCES FolderType (FolderTypeId),
  KhadamatGroupId INTEGER NOT NULL REFERENCES KhadamatGroup (KhadamatGroupID),
  CreateInfo VARCHAR(250),
  PRIMARY KEY (FolderTypeId, KhadamatGroupId)
);

CREATE TABLE RequestType (RequestTypeId INTEGER NOT NULL PRIMARY KEY, Text VARCHAR(50));
CREATE TABLE PhysicalCondition (PhysicalConditionId SMALLINT NOT NULL PRIMARY KEY, PhysicalCondition VARCHAR(50));
CREATE TABLE MentalCondition (MentalConditionId SMALLINT NOT NULL PRIMARY KEY, MentalCondition VARCHAR(50));
CREATE TABLE MedicineState (MedicineStateId INTEGER NOT NULL PRIMARY KEY, Text VARCHAR(80));
CREATE TABLE DalileOzviat (DalileOzviatId INTEGER NOT NULL PRIMARY KEY, Text VARCHAR(50));
CREATE TABLE ZamaneMorajee (ZamaneMorajeeId INTEGER NOT NULL PRIMARY KEY, ZamaneMorajeeName VARCHAR(50));
CREATE TABLE FolderGroupTitle (FolderGroupTitleId INTEGER NOT NULL PRIMARY KEY, FolderGroupTitleName VARCHAR(50));
CREATE TABLE FamilyType (FamilyTypeId INTEGER NOT NULL PRIMARY KEY, FamilyTypeName VARCHAR(50));
CREATE TABLE Relation (RelationId INTEGER NOT NULL PRIMARY KEY, Text VARCHAR(10));
CREATE TABLE DaramadType (DaramadTypeId INTEGER NOT NULL PRIMARY KEY, DaramadTypeName VARCHAR(50));
CREATE TABLE Grade (GradeId INTEGER NOT NULL PRIMARY KEY, Grade VARCHAR(50), CreateInfo VARCHAR(250), EditInfo VARCHAR(250));
CREATE TABLE HomeState (HomeStateId SMALLINT NOT NULL PRIMARY KEY, HomeState VARCHAR(50), CreateInfo VARCHAR(250), EditInfo VARCHAR(250));
CREATE TABLE Insurance (InsuranceId INTEGER NOT NULL PRIMARY KEY, Insurance VARCHAR(50), CreateInfo VARCHAR(250), EditInfo VARCHAR(250));
CREATE TABLE Job (JobId INTEGER NOT NULL PRIMARY KEY, Job VARCHAR(50), CreateInfo VARCHAR(250), EditInfo VARCHAR(250));
CREATE TABLE SecondaryInsurance (SecondaryInsuranceId INTEGER NOT NULL PRIMARY KEY, SecondaryInsurance VARCHAR(50), CreatInfo VARCHAR(250), EditInfo VARCHAR(250));
CREATE TABLE DeathReason (DeathReasonId INTEGER NOT NULL PRIMARY KEY, DeathReason VARCHAR(50), CreateInfo VARCHAR(250), EditInfo VARCHAR(250));
CREATE TABLE Country (CountryId INTEGER NOT NULL PRIMARY KEY, Country VARCHAR(50), CreateInfo VARCHAR(250), EditInfo VARCHAR(250));
CREATE TABLE Province (
  ProvinceID SMALLINT NOT NULL PRIMARY KEY,
  Province VARCHAR(50),
  CountryId INTEGER REFERENCES Country (CountryId),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);
CREATE TABLE City (
  CityId INTEGER NOT NULL PRIMARY KEY,
  City VARCHAR(50),
  ProvinceId SMALLINT REFERENCES Province (ProvinceID),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);
CREATE TABLE Area (
  AreaId INTEGER NOT NULL PRIMARY KEY,
  Area VARCHAR(100),
  CityId INTEGER REFERENCES City (CityId),
  CreatInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);

-- Seeded lists of the case files that have no editor.
CREATE TABLE Bank (BankId INTEGER NOT NULL PRIMARY KEY, Bank VARCHAR(50));
CREATE TABLE HelpType (HelpTypeId SMALLINT NOT NULL PRIMARY KEY, Text VARCHAR(50));
CREATE TABLE PicType (PicTypeId INTEGER NOT NULL PRIMARY KEY, PicType VARCHAR(50), TableName VARCHAR(20));
CREATE TABLE MilitaryState (MilitaryStateId SMALLINT NOT NULL PRIMARY KEY, MilitaryState VARCHAR(50));

-- Case files and persons. Folder.MainPersonId and Person.FolderId refer to each other; the
-- main-person reference is checked at commit so a new case file can store both rows.
CREATE TABLE Folder (
  FolderId BIGINT NOT NULL PRIMARY KEY,
  PazireshDate VARCHAR(10),
  Active SMALLINT NOT NULL DEFAULT 0,
  DeactiveReasonId SMALLINT,
  DeactiveDate VARCHAR(10),
  FolderTypeId SMALLINT REFERENCES FolderType (FolderTypeId),
  Sayyed SMALLINT,
  Mostamribegir SMALLINT,
  InsuranceId INTEGER REFERENCES Insurance (InsuranceId),
  AreaId INTEGER REFERENCES Area (AreaId),
  Name VARCHAR(50),
  Family VARCHAR(50),
  CountryId INTEGER REFERENCES Country (CountryId),
  BoysNo INTEGER,
  GirlsNo INTEGER,
  ActiveMemberNum INTEGER,
  FinancialSituationId SMALLINT,
  DalileOzviatId INTEGER REFERENCES DalileOzviat (DalileOzviatId),
  ZamaneMorajeeId INTEGER REFERENCES ZamaneMorajee (ZamaneMorajeeId),
  HomeStateId SMALLINT REFERENCES HomeState (HomeStateId),
  RentAmount BIGINT,
  RahnAmount BIGINT,
  HomeTel VARCHAR(11),
  PostalCode VARCHAR(10),
  HomeAddress VARCHAR(250),
  Description VARCHAR(150),
  Hazf SMALLINT NOT NULL DEFAULT 0,
  HazfNo INTEGER,
  HazfReasonId INTEGER,
  HazfDate VARCHAR(10),
  PrintDate VARCHAR(10),
  PrintNumber INTEGER,
  DocPlaceId INTEGER,
  DocPlaceDate VARCHAR(10),
  AutoInactivate SMALLINT NOT NULL DEFAULT 0,
  AutoInactivateDate VARCHAR(10),
  FolderMobile VARCHAR(11),
  BankId INTEGER REFERENCES Bank (BankId),
  BankNumber VARCHAR(16),
  BankSheba VARCHAR(24),
  BankOwner VARCHAR(80),
  BankRelationId INTEGER REFERENCES Relation (RelationId),
  ErjaeeNumber VARCHAR(10),
  DarsadMosharekat INTEGER,
  AmountMonth BIGINT,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  FolderGroupTitleId INTEGER REFERENCES FolderGroupTitle (FolderGroupTitleId),
  MainPersonId BIGINT,
  UpdateDate VARCHAR(10),
  OstanId INTEGER REFERENCES Province (ProvinceID),
  CityId INTEGER REFERENCES City (CityId),
  SyncState SMALLINT
--@sqlite , FOREIGN KEY (MainPersonId) REFERENCES Person (Person_Code) DEFERRABLE INITIALLY DEFERRED
);

CREATE TABLE Person (
  Person_Code BIGINT NOT NULL PRIMARY KEY,
  FolderId BIGINT REFERENCES Folder (FolderId),
  Name VARCHAR(50),
  Family VARCHAR(100),
  FatherName VARCHAR(80),
  Sex SMALLINT,
  Married SMALLINT,
  Sayyed SMALLINT,
  Deleted SMALLINT NOT NULL DEFAULT 0,
  Sarparast SMALLINT NOT NULL DEFAULT 0,
  FamilyTypeId INTEGER REFERENCES FamilyType (FamilyTypeId),
  InFamilyStateId INTEGER,
  BirthDate VARCHAR(10),
  BirthCityId INTEGER REFERENCES City (CityId),
  IdCertNo VARCHAR(10),
  NatCode VARCHAR(10),
  GradeId INTEGER REFERENCES Grade (GradeId),
  GradeReshteh VARCHAR(50),
  JobId INTEGER REFERENCES Job (JobId),
  BankId INTEGER REFERENCES Bank (BankId),
  BankNumber VARCHAR(15),
  BankCard VARCHAR(16),
  Cell VARCHAR(11),
  InsuranceId INTEGER REFERENCES Insurance (InsuranceId),
  SecondaryInsuranceId INTEGER REFERENCES SecondaryInsurance (SecondaryInsuranceId),
  EmdadCode VARCHAR(20),
  MilitaryStateId SMALLINT REFERENCES MilitaryState (MilitaryStateId),
  MentalConditionId SMALLINT REFERENCES MentalCondition (MentalConditionId),
  PhysicalConditionId SMALLINT REFERENCES PhysicalCondition (PhysicalConditionId),
  IsDead SMALLINT,
  DeathReasonId INTEGER REFERENCES DeathReason (DeathReasonId),
  DeathDate VARCHAR(10),
  Description VARCHAR(150),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  SyncState SMALLINT
);
CREATE INDEX IX_Person_Folder ON Person (FolderId);
--@postgresql ALTER TABLE Folder ADD CONSTRAINT FK_Folder_MainPerson FOREIGN KEY (MainPersonId) REFERENCES Person (Person_Code) DEFERRABLE INITIALLY DEFERRED;
