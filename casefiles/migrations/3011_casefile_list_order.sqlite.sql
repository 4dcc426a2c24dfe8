-- SQLite orders empty values first by itself: the primary keys already give the lists' order.
-- The case-file list filters by state on every opening; counting it then reads this index only.
CREATE INDEX IX_Folder_State ON Folder (Active, Hazf);
