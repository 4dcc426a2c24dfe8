-- The users the creation's last step writes its first user into.
CREATE TABLE Users (
  UserId INTEGER NOT NULL PRIMARY KEY,
  UserName VARCHAR(50),
  Password VARCHAR(255),
  GroupUserId INTEGER,
  Name VARCHAR(50),
  Family VARCHAR(100)
);
