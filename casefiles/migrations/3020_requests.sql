-- A member's requests for help and their pictures. The code is typed (Insert proposes the
-- greatest plus one), so the key is the only guard against two requests under one number.
CREATE TABLE Request (
  Request_Code BIGINT NOT NULL PRIMARY KEY,
  RequestTypeId INTEGER REFERENCES RequestType (RequestTypeId),
  Person_Code BIGINT REFERENCES Person (Person_Code),
  RequestDate VARCHAR(10),
  Request VARCHAR(100),
  Comment TEXT,
  Year INTEGER,
  RequestStateId SMALLINT NOT NULL DEFAULT 0,
  DarmanOrder TEXT,
  MadadKaryReply TEXT,
  DarmanView TEXT,
  ManagerView TEXT,
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100)
);

CREATE TABLE RequestPics (
  Request_Code BIGINT NOT NULL PRIMARY KEY REFERENCES Request (Request_Code),
  Pic VARCHAR(100),
  Pic2 VARCHAR(100),
  Pic3 VARCHAR(100)
);

-- The year list and the approved page filter by year (and state); each queue by its state.
CREATE INDEX IX_Request_Year ON Request (Year, RequestStateId);
CREATE INDEX IX_Request_State ON Request (RequestStateId);
-- A case file's request list and deleting a person look requests up by person.
CREATE INDEX IX_Request_Person ON Request (Person_Code);
