-- The classification of a case file: its groups, tags and property values, one row per pair.
-- A group, tag or property in use cannot be deleted.
CREATE TABLE FolderGroup (
  FolderId BIGINT NOT NULL REFERENCES Folder (FolderId),
  GroupId INTEGER NOT NULL REFERENCES Groups (GroupId),
  PRIMARY KEY (FolderId, GroupId)
);
CREATE INDEX IX_FolderGroup_Group ON FolderGroup (GroupId);

CREATE TABLE FolderTag (
  FolderId BIGINT NOT NULL REFERENCES Folder (FolderId),
  TagId INTEGER NOT NULL REFERENCES Tag (TagId),
  PRIMARY KEY (FolderId, TagId)
);
CREATE INDEX IX_FolderTag_Tag ON FolderTag (TagId);

CREATE TABLE FolderProperty (
  FolderId BIGINT NOT NULL REFERENCES Folder (FolderId),
  PropertyId INTEGER NOT NULL REFERENCES Property (PropertyId),
  PropertyValue VARCHAR(250),
  PRIMARY KEY (FolderId, PropertyId)
);
CREATE INDEX IX_FolderProperty_Property ON FolderProperty (PropertyId);
