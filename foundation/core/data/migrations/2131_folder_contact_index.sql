-- A case file names its contact person (MainPersonId), checked at commit. While case files wait
-- for their persons, as a household's rows are written, each person's insert looks for the case
-- files naming it, as a person's delete does; without this index each is a scan of every case
-- file, and a batch of households costs the square of its size.
CREATE INDEX IF NOT EXISTS IX_Folder_MainPerson ON Folder (MainPersonId);
