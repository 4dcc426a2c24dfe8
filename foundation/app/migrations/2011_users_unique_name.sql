-- A user name is a login: two users may not share one.
CREATE UNIQUE INDEX UsersUserNameUnique ON Users (UserName);
