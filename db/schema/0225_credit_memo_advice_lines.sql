-- Which paid line each cash credit memo advice credits. The advice itself (the
-- cashier's table, which other programs write too) names only its receipt, department,
-- code, amount and patient's name: alike lines of one receipt (one patient's two visits,
-- two patients of one name) could not be told apart by it. This table is the program's
-- own and keeps the advice's key beside the key of the paid line it credits, so a visit's
-- line reads as credited in that visit's list only, and is credited once. Advices stored
-- before a row here was kept for them have none, and are read by their pool as before.
CREATE TABLE Clinical_Area..tbGenericCMAdviseLine (
    AdviseID  INTEGER NOT NULL PRIMARY KEY,
    TransNum  INTEGER NOT NULL
);
CREATE INDEX Clinical_Area..ixGenericCMAdviseLineTrans ON Clinical_Area..tbGenericCMAdviseLine (TransNum);
