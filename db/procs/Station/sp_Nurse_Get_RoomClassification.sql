-- The class of a room, only when the room classification knows that class: a room
-- without a known class answers no row.
SELECT R.RoomClassID
FROM Build_File..TbCoRoom R
INNER JOIN Build_File..tbCoRoomClass C ON C.RoomClassID = R.RoomClassID
WHERE R.RoomID = ?1
