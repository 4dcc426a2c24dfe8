CREATE INDEX IX_Users_UserName ON Users (UserName);
