-- Research visits and counselling sessions with their staff. Staff keys are written by the
-- editors as maximum plus one; a researcher or counsellor still referred to cannot be deleted.
CREATE TABLE Scholar (
  ScholarId INTEGER NOT NULL PRIMARY KEY,
  Name VARCHAR(50),
  Family VARCHAR(50),
  Tell VARCHAR(11),
  Cell VARCHAR(11),
  Addr VARCHAR(100),
  CreatInfo VARCHAR(150),
  EditInfo VARCHAR(150)
);

CREATE TABLE Advisor (
  AdvisorId INTEGER NOT NULL PRIMARY KEY,
  Name VARCHAR(50),
  Family VARCHAR(50),
  Tell VARCHAR(50),
  Cell VARCHAR(50),
  Addr VARCHAR(100),
  CreateInfo VARCHAR(150),
  EditInfo VARCHAR(150)
);

CREATE TABLE Research (
  ResearchId BIGINT NOT NULL PRIMARY KEY,
  Person_Code BIGINT REFERENCES Person (Person_Code),
  ScholarId INTEGER REFERENCES Scholar (ScholarId),
  HamrahId INTEGER REFERENCES Scholar (ScholarId),
  ErjaDate VARCHAR(10),
  ResearchDate VARCHAR(10),
  HomeStateId SMALLINT REFERENCES HomeState (HomeStateId),
  ResearchView TEXT,
  HelpComment TEXT,
  Year INTEGER,
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100),
  SyncState SMALLINT
);

CREATE TABLE ResearchPics (
  ResearchId BIGINT NOT NULL PRIMARY KEY REFERENCES Research (ResearchId),
  Pic VARCHAR(100),
  Pic2 VARCHAR(100)
);

CREATE TABLE Council (
  CouncilId BIGINT NOT NULL PRIMARY KEY,
  Person_Code BIGINT REFERENCES Person (Person_Code),
  AdvisorId INTEGER REFERENCES Advisor (AdvisorId),
  CouncilDate VARCHAR(10),
  SickStatus TEXT,
  CouncilView TEXT,
  Year INTEGER,
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100)
);

CREATE TABLE CouncilPics (
  CouncilId BIGINT NOT NULL PRIMARY KEY REFERENCES Council (CouncilId),
  Pic VARCHAR(100)
);

-- The lists filter by year; a case file's lists and deleting a person or a staff member look
-- rows up by person and by staff.
CREATE INDEX IX_Research_Year ON Research (Year);
CREATE INDEX IX_Research_Person ON Research (Person_Code);
CREATE INDEX IX_Research_Scholar ON Research (ScholarId);
CREATE INDEX IX_Research_Hamrah ON Research (HamrahId);
CREATE INDEX IX_Council_Year ON Council (Year);
CREATE INDEX IX_Council_Person ON Council (Person_Code);
CREATE INDEX IX_Council_Advisor ON Council (AdvisorId);
