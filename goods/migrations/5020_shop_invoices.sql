-- The shops' invoices beside the sale header: sale lines and discounts, purchases and their
-- lines, and the code lists of their states and discount kinds. One line per good of an
-- invoice, so the stock movements walk a sale's or purchase's goods once each.
CREATE TABLE SaleState (
  SaleStateId INTEGER NOT NULL PRIMARY KEY,
  SaleStateName VARCHAR(50)
);
INSERT INTO SaleState (SaleStateId, SaleStateName) VALUES
  (1, 'پیش نویس'), (2, 'قطعی'), (3, 'باطل شده'), (4, 'پرداخت شده');

CREATE TABLE OffType (
  OffTypeId INTEGER NOT NULL PRIMARY KEY,
  OffTypeName VARCHAR(50)
);
INSERT INTO OffType (OffTypeId, OffTypeName) VALUES
  (1, 'کالابرگ'), (4, 'پرداخت مستقیم'), (5, 'اعتبار جهیزیه');

CREATE TABLE BuyState (
  BuyStateId INTEGER NOT NULL PRIMARY KEY,
  BuyStateName VARCHAR(50)
);
INSERT INTO BuyState (BuyStateId, BuyStateName) VALUES
  (1, 'پیش نویس'), (2, 'قطعی'), (3, 'باطل شده');

CREATE TABLE SaleDetails (
  SaleNo BIGINT NOT NULL REFERENCES Sale (SaleNo),
  Kala_Code INTEGER NOT NULL REFERENCES Kala (Kala_Code),
  Number DOUBLE PRECISION,
  UnitPrice BIGINT,
  SumPrice BIGINT,
  RowNo INTEGER,
  PRIMARY KEY (SaleNo, Kala_Code)
);
CREATE INDEX IX_SaleDetails_Kala ON SaleDetails (Kala_Code);

CREATE TABLE SaleOff (
  SaleOffId BIGINT NOT NULL PRIMARY KEY,
  SaleNo BIGINT NOT NULL REFERENCES Sale (SaleNo),
  Amount BIGINT,
  OffTypeId INTEGER REFERENCES OffType (OffTypeId),
  RefrenceId BIGINT
);
CREATE INDEX IX_SaleOff_Sale ON SaleOff (SaleNo);

CREATE TABLE Buy (
  BuyNo BIGINT NOT NULL PRIMARY KEY,
  BuyDate VARCHAR(10),
  Year INTEGER,
  BuyStateId INTEGER REFERENCES BuyState (BuyStateId),
  SumFaktor BIGINT,
  ShopId INTEGER CHECK (ShopId IN (1, 2, 3)),
  UserId INTEGER REFERENCES Users (UserId),
  Cmnt VARCHAR(150),
  CreateInfo VARCHAR(150),
  EditInfo VARCHAR(150)
);
CREATE INDEX IX_Buy_Shop ON Buy (ShopId, BuyDate);

CREATE TABLE BuyDetails (
  BuyNo BIGINT NOT NULL REFERENCES Buy (BuyNo),
  Kala_Code INTEGER NOT NULL REFERENCES Kala (Kala_Code),
  RowNo INTEGER,
  Number DOUBLE PRECISION,
  UnitPrice BIGINT,
  SumPrice BIGINT,
  PRIMARY KEY (BuyNo, Kala_Code)
);
CREATE INDEX IX_BuyDetails_Kala ON BuyDetails (Kala_Code);

-- A shop's sales by date.
CREATE INDEX IX_Sale_ShopDate ON Sale (ShopId, SaleDate);
