-- Partner institutions, their groups and service types, their offers, the monthly facility rows
-- made from the offers and the allocations of those rows. A facility row keeps its offer's key
-- without a reference: a month's row outlives its offer, and the monthly generation switches it
-- off instead. Picture rows hold the stored file's key text and go with their owner.
CREATE TABLE TGroupWork (
  GroupWorkId INTEGER NOT NULL PRIMARY KEY,
  GroupWorkName VARCHAR(50)
);

CREATE TABLE TTypeWork (
  TypeWorkId INTEGER NOT NULL PRIMARY KEY,
  TypeWorkName VARCHAR(50),
  GroupWorkId INTEGER REFERENCES TGroupWork (GroupWorkId)
);
CREATE INDEX IX_TTypeWork_Group ON TTypeWork (GroupWorkId);

CREATE TABLE TSazman (
  SazmanId INTEGER NOT NULL PRIMARY KEY,
  Sazman VARCHAR(50),
  MasterName VARCHAR(50),
  TypeWorkId INTEGER REFERENCES TTypeWork (TypeWorkId),
  Comment VARCHAR(50),
  Tel1 VARCHAR(11),
  Tel2 VARCHAR(11),
  Mobile VARCHAR(11),
  Addr VARCHAR(100)
);
CREATE INDEX IX_TSazman_TypeWork ON TSazman (TypeWorkId);

CREATE TABLE TMosaedat (
  MosaedatId BIGINT NOT NULL PRIMARY KEY,
  SazmanId INTEGER REFERENCES TSazman (SazmanId),
  Type SMALLINT,
  Subject VARCHAR(50),
  Number INTEGER,
  Darsad INTEGER,
  Price BIGINT,
  TypeComment VARCHAR(100),
  AddrMorajee VARCHAR(300),
  ZamanPaziresh VARCHAR(50),
  MounthLastRun INTEGER,
  Active SMALLINT NOT NULL DEFAULT 1
);
CREATE INDEX IX_TMosaedat_Sazman ON TMosaedat (SazmanId, Active);

CREATE TABLE TMosaedatPics (
  MosaedatId BIGINT NOT NULL PRIMARY KEY REFERENCES TMosaedat (MosaedatId),
  Pic VARCHAR(50)
);

CREATE TABLE TTashilat (
  TashilatId ${AUTOKEY},
  SazmanId INTEGER,
  Sazman VARCHAR(50),
  MasterName VARCHAR(50),
  GroupWorkId INTEGER,
  GroupWorkName VARCHAR(50),
  TypeWorkId INTEGER,
  TypeWorkName VARCHAR(50),
  Comment VARCHAR(50),
  Mounth INTEGER,
  MosaedatId BIGINT,
  Type SMALLINT,
  Number INTEGER,
  Darsad INTEGER,
  Price BIGINT,
  TypeComment VARCHAR(100),
  NumberCounter INTEGER,
  PriceCounter BIGINT,
  AddrMorajee VARCHAR(300),
  ZamanPaziresh VARCHAR(50),
  Date VARCHAR(10),
  Active SMALLINT NOT NULL DEFAULT 1
);
CREATE INDEX IX_TTashilat_Month ON TTashilat (Mounth, Date);
CREATE INDEX IX_TTashilat_Mosaedat ON TTashilat (MosaedatId, Mounth);

CREATE TABLE TTakhsis (
  TakhsisId BIGINT NOT NULL PRIMARY KEY,
  TashilatId BIGINT REFERENCES TTashilat (TashilatId),
  SickCode BIGINT,
  SickName VARCHAR(50),
  SickFamily VARCHAR(50),
  Mounth INTEGER,
  Date VARCHAR(10),
  SumPrice BIGINT,
  Takhfif BIGINT,
  Comment TEXT
);
CREATE INDEX IX_TTakhsis_Tashilat ON TTakhsis (TashilatId);
CREATE INDEX IX_TTakhsis_Date ON TTakhsis (Date);

CREATE TABLE TTakhsisPics (
  TakhsisId BIGINT NOT NULL PRIMARY KEY REFERENCES TTakhsis (TakhsisId),
  Pic VARCHAR(50)
);
