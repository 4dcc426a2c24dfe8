-- Expense statements: a household's dated costs, each line a direct payment linked to it.
-- A statement with lines cannot be deleted; a line's payment cannot be deleted while linked.
CREATE TABLE Faktor (
  FaktorId INTEGER PRIMARY KEY,
  FaktorDate VARCHAR(10),
  FolderId BIGINT REFERENCES Folder (FolderId),
  CreateInfo VARCHAR(100),
  EditInfo VARCHAR(100)
);
CREATE TABLE FaktorDetails (
  FaktorId INTEGER NOT NULL REFERENCES Faktor (FaktorId),
  DirectPaymentId BIGINT NOT NULL REFERENCES DirectPayment (DirectPaymentId),
  PRIMARY KEY (FaktorId, DirectPaymentId)
);
CREATE INDEX IX_Faktor_FaktorDate ON Faktor (FaktorDate);
CREATE INDEX IX_Faktor_FolderId ON Faktor (FolderId);
CREATE INDEX IX_FaktorDetails_DirectPaymentId ON FaktorDetails (DirectPaymentId);
