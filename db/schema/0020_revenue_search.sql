-- What the charge grids learn from a department code: whether an item code follows it
-- (WithItems 'Y'; 'N' for a free-amount department whose amount is typed), whether its
-- items are drugs and supplies sought in the inventory (SearchInventory 1), and the
-- department's inventory code.
ALTER TABLE Build_File..tbCoRevenueCode ADD COLUMN WithItems VARCHAR(1) DEFAULT 'Y';
ALTER TABLE Build_File..tbCoRevenueCode ADD COLUMN SearchInventory INTEGER DEFAULT 0;
ALTER TABLE Build_File..tbCoRevenueCode ADD COLUMN InvCode VARCHAR(10);
