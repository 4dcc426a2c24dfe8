-- The rows waiting for the central register, found without reading those already sent (the
-- upload's pages and counts read these; a mark takes its row out).
CREATE INDEX IX_Folder_Pending ON Folder (FolderId) WHERE SyncState IS NULL OR SyncState > 0;
CREATE INDEX IX_Person_Pending ON Person (FolderId, Person_Code) WHERE SyncState IS NULL OR SyncState > 0;
CREATE INDEX IX_DirectPayment_Pending ON DirectPayment (DirectPaymentId) WHERE SyncState IS NULL OR SyncState > 0;
CREATE INDEX IX_HavalehPay_Pending ON HavalehPay (HavalehPayID) WHERE SyncState IS NULL OR SyncState > 0;
CREATE INDEX IX_Variz_Pending ON Variz (VarizID) WHERE SyncState IS NULL OR SyncState > 0;
