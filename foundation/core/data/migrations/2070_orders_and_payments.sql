-- Standing payment orders, persons helped without a case file, accounts, the goods catalogue and
-- the payment rows the order run books. Orders name their person, service and account without
-- references: the run itself refuses an order whose person, service or account is gone.
-- Remittances, their payments, credit lines and direct payments get their keys from the database.

CREATE TABLE Hesab (
  HesabId INTEGER NOT NULL PRIMARY KEY,
  Text VARCHAR(50),
  Active SMALLINT NOT NULL DEFAULT 1,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  Kol INTEGER,
  Moien INTEGER,
  Tafsily INTEGER
);
INSERT INTO Hesab (HesabId, Text, Active) VALUES (1, 'حساب اصلی', 1);

CREATE TABLE KalaGroup (
  KalaGroup_Code INTEGER NOT NULL PRIMARY KEY,
  KalaGroupName VARCHAR(100),
  Active SMALLINT,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);

-- The group is not a reference: copied goods may name an outside group that was never copied.
CREATE TABLE Kala (
  Kala_Code INTEGER NOT NULL PRIMARY KEY,
  Text VARCHAR(50),
  KalaGroup_Code INTEGER,
  Details VARCHAR(100),
  Price BIGINT,
  LastSalePrice BIGINT,
  Number DOUBLE PRECISION,
  Active SMALLINT,
  Kol INTEGER,
  Moien INTEGER,
  Tafsily INTEGER,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250)
);
CREATE INDEX IX_Kala_Group ON Kala (KalaGroup_Code);

CREATE TABLE OtherPerson (
  NationalCode VARCHAR(10) NOT NULL PRIMARY KEY,
  Name VARCHAR(50),
  Family VARCHAR(50),
  Mobile VARCHAR(11),
  Comment VARCHAR(150),
  Sayyed SMALLINT
);

CREATE TABLE Orders (
  OrderId BIGINT NOT NULL PRIMARY KEY,
  OrderCode VARCHAR(15),
  OrderTitle VARCHAR(100) NOT NULL,
  OrderTypeID SMALLINT,
  Person_Code BIGINT,
  NationalCode VARCHAR(10),
  HasCondition SMALLINT NOT NULL DEFAULT 0,
  FolderStateID SMALLINT,
  FolderTypeID SMALLINT,
  SayyedStateID SMALLINT,
  FinancialStateID SMALLINT,
  MostamribegirID SMALLINT,
  FolderGroupTitleID INTEGER,
  DalileOzviatStateID INTEGER,
  ZamaneMorajeeStateID INTEGER,
  HomeStateID SMALLINT,
  CountryStateID INTEGER,
  ProvinceStateID INTEGER,
  CityStateID INTEGER,
  AreaStateID INTEGER,
  ActiveNoStart INTEGER,
  ActiveNoEnd INTEGER,
  GroupId INTEGER,
  TagId INTEGER,
  FolderFirstTypeID SMALLINT,
  PaymentTypeID SMALLINT,
  KhadamatTypeID INTEGER,
  HesabID INTEGER,
  CreditOrHavaleh SMALLINT,
  HavalehTypeID SMALLINT,
  CreditTypeID SMALLINT,
  Amount BIGINT,
  Kala_Code INTEGER,
  KalaCount INTEGER,
  PaymentDescription VARCHAR(150),
  PaymentPeriodTypeID SMALLINT,
  DorehTypeID SMALLINT,
  RunDate VARCHAR(10),
  MiladiRunDate TIMESTAMP,
  StartDate VARCHAR(10),
  MiladiSartDate TIMESTAMP,
  EndDate VARCHAR(10),
  MiladiEndDate TIMESTAMP,
  WriteDate VARCHAR(10),
  RunNo INTEGER NOT NULL DEFAULT 0,
  LastRunDate VARCHAR(10),
  MiladiLastRunDate TIMESTAMP,
  OrderScan VARCHAR(100),
  Active SMALLINT NOT NULL DEFAULT 1,
  DeactivateDate VARCHAR(10),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  Cmnt VARCHAR(1000)
);
CREATE INDEX IX_Orders_Active ON Orders (Active, OrderId);
CREATE INDEX IX_Orders_Person ON Orders (Person_Code);
CREATE INDEX IX_Orders_NationalCode ON Orders (NationalCode);

CREATE TABLE Havaleh (
  HavalehId ${AUTOKEY},
  OrderId BIGINT REFERENCES Orders (OrderId),
  Person_Code BIGINT REFERENCES Person (Person_Code),
  KhadamatTypeId INTEGER REFERENCES KhadamatType (KhadamatTypeId),
  HesabId INTEGER REFERENCES Hesab (HesabId),
  Date VARCHAR(10),
  Year INTEGER,
  PaymentTypeID SMALLINT,
  HavalehTypeID SMALLINT,
  Kala_Code INTEGER,
  KalaCount INTEGER,
  Amount BIGINT,
  RemainAmount BIGINT,
  Paid SMALLINT NOT NULL DEFAULT 0,
  Active SMALLINT NOT NULL DEFAULT 1,
  HavalehTitle VARCHAR(100),
  Cmnt VARCHAR(150),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  NationalCode VARCHAR(10)
);
CREATE INDEX IX_Havaleh_Order ON Havaleh (OrderId);
CREATE INDEX IX_Havaleh_Person ON Havaleh (Person_Code, Year);
CREATE INDEX IX_Havaleh_NationalCode ON Havaleh (NationalCode);

CREATE TABLE HavalehPay (
  HavalehPayID ${AUTOKEY},
  HavalehId BIGINT REFERENCES Havaleh (HavalehId),
  Date VARCHAR(10),
  Amount BIGINT,
  HavalehType VARCHAR(100),
  Cheque SMALLINT,
  Comment VARCHAR(100),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  SyncState SMALLINT,
  NationalCode VARCHAR(10)
);
CREATE INDEX IX_HavalehPay_Havaleh ON HavalehPay (HavalehId);

CREATE TABLE Variz (
  VarizID ${AUTOKEY},
  Person_Code BIGINT REFERENCES Person (Person_Code),
  OrderId BIGINT REFERENCES Orders (OrderId),
  KhadamatTypeId INTEGER REFERENCES KhadamatType (KhadamatTypeId),
  HesabId INTEGER REFERENCES Hesab (HesabId),
  Date VARCHAR(10),
  Year INTEGER,
  Amount BIGINT,
  Bestankar SMALLINT,
  VarizTitle VARCHAR(100),
  Cmnt VARCHAR(150),
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  SyncState SMALLINT,
  NationalCode VARCHAR(10)
);
CREATE INDEX IX_Variz_Order ON Variz (OrderId);
CREATE INDEX IX_Variz_Person ON Variz (Person_Code, Year);
CREATE INDEX IX_Variz_NationalCode ON Variz (NationalCode);

-- Kala_Code is the outside code when the warehouse link is on, so it is not a reference.
CREATE TABLE DirectPayment (
  DirectPaymentId ${AUTOKEY},
  OrderId BIGINT REFERENCES Orders (OrderId),
  DirectpaymentTitle VARCHAR(100),
  FolderId BIGINT REFERENCES Folder (FolderId),
  Person_Code BIGINT REFERENCES Person (Person_Code),
  KhadamatTypeId INTEGER REFERENCES KhadamatType (KhadamatTypeId),
  HesabId INTEGER REFERENCES Hesab (HesabId),
  Date VARCHAR(10),
  PaymentTypeID SMALLINT,
  Amount BIGINT,
  FaktorAmount BIGINT,
  Cmnt VARCHAR(150),
  Year INTEGER,
  CreateInfo VARCHAR(250),
  EditInfo VARCHAR(250),
  Kala_Code INTEGER,
  KalaCount INTEGER,
  NationalCode VARCHAR(10),
  SyncState SMALLINT,
  FullAmount BIGINT,
  BimehAmount BIGINT,
  AzadAmount BIGINT
);
CREATE INDEX IX_DirectPayment_Order ON DirectPayment (OrderId);
CREATE INDEX IX_DirectPayment_Person ON DirectPayment (Person_Code, Year);
CREATE INDEX IX_DirectPayment_Folder ON DirectPayment (FolderId);
CREATE INDEX IX_DirectPayment_NationalCode ON DirectPayment (NationalCode);
