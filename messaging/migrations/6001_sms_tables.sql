-- Sender lines, who may request through them, and the outgoing queue. A queued message keeps
-- SMSLine 0 until a line is chosen, so SMSSend.SMSLine has no foreign key.
CREATE TABLE SMSLine (
  SMSLine BIGINT NOT NULL PRIMARY KEY,
  SMSUser VARCHAR(50),
  SMSPass VARCHAR(50),
  SMSDargah VARCHAR(50),
  SMSActive SMALLINT NOT NULL DEFAULT 0,
  gsm SMALLINT NOT NULL DEFAULT 0,
  SMSSamanehId VARCHAR(50)
);

CREATE TABLE SMSSecurity (
  UserId INTEGER NOT NULL REFERENCES Users (UserId),
  SMSLine BIGINT NOT NULL REFERENCES SMSLine (SMSLine),
  AllowSend SMALLINT NOT NULL DEFAULT 0,
  PRIMARY KEY (UserId, SMSLine)
);

CREATE TABLE SMSSend (
  SMSId BIGINT NOT NULL PRIMARY KEY,
  BranchId INTEGER NOT NULL,
  FolderId BIGINT,
  DateTime VARCHAR(20),
  Date VARCHAR(10),
  Time VARCHAR(8),
  SendYear INTEGER NOT NULL DEFAULT 0,
  SendMonth INTEGER NOT NULL DEFAULT 0,
  SendDay INTEGER NOT NULL DEFAULT 0,
  SendHour INTEGER NOT NULL DEFAULT 0,
  SendMinutes INTEGER NOT NULL DEFAULT 0,
  Message VARCHAR(1000),
  Mobile VARCHAR(11),
  RefId BIGINT,
  State VARCHAR(50),
  PartName VARCHAR(50),
  ObjectName VARCHAR(50),
  ObjectId BIGINT,
  SMSLine BIGINT NOT NULL DEFAULT 0,
  RequestSendUser VARCHAR(100),
  AllowSendUser VARCHAR(100),
  Send SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX IX_SMSSend_Branch ON SMSSend (BranchId, SMSId);
CREATE INDEX IX_SMSSend_Waiting ON SMSSend (Send, SMSId);
