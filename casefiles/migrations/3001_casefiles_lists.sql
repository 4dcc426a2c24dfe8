-- Reference lists the case-file screens offer. Their editors belong to the money and case-file
-- windows; until then rows are entered there or by the seed of an office.
CREATE TABLE FinancialSituation (
  FinancialSituationId INTEGER NOT NULL PRIMARY KEY,
  FinancialSituation VARCHAR(50)
);

CREATE TABLE Kheirieh (
  KheiriehId INTEGER NOT NULL PRIMARY KEY,
  Text VARCHAR(50) NOT NULL,
  Tell VARCHAR(15),
  Addr VARCHAR(250),
  Comment TEXT
);

CREATE TABLE InFamilyState (
  InFamilyStateId INTEGER NOT NULL PRIMARY KEY,
  InFamilyStateName VARCHAR(100)
);
