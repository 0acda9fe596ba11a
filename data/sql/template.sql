-- The rows every new catalogue starts with: one company profile and the 100 shipping slots.
INSERT INTO "company profile" ("Start File", "carttype", "auto refresh", "catalog scheme")
    VALUES ('index.htm', '1', 1, 'Toolbar on Top');

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
INSERT INTO "shipping" ("class", "shipping type", "shipping cost", "multi")
    SELECT i / 10 + 1, '', 0, 0 FROM n ORDER BY i;
