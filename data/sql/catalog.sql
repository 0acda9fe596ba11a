-- The catalog file: one per catalogue ("ct_" + name + ".mdb"). Text compares without regard to case.
-- SQLite keeps tables and indexes in one namespace, so the unique name index of Categories, known to the
-- program as "categories", is stored as "categories index".

CREATE TABLE "Categories" (
    "category name" TEXT COLLATE NOCASE,
    "parent category" TEXT COLLATE NOCASE,
    "category description" TEXT COLLATE NOCASE,
    "page image" TEXT COLLATE NOCASE,
    "image" TEXT COLLATE NOCASE,
    "background image" TEXT COLLATE NOCASE,
    "foreground  color" TEXT COLLATE NOCASE,
    "link color" TEXT COLLATE NOCASE,
    "vlink color" TEXT COLLATE NOCASE,
    "background page image" TEXT COLLATE NOCASE,
    "foreground page color" TEXT COLLATE NOCASE,
    "link page color" TEXT COLLATE NOCASE,
    "vlink page color" TEXT COLLATE NOCASE,
    "background item image" TEXT COLLATE NOCASE,
    "foreground item color" TEXT COLLATE NOCASE,
    "item link color" TEXT COLLATE NOCASE,
    "item vlink color" TEXT COLLATE NOCASE,
    "sound file" TEXT COLLATE NOCASE,
    "cat style sheet" TEXT COLLATE NOCASE,
    "item style sheet" TEXT COLLATE NOCASE,
    "fields" TEXT COLLATE NOCASE,
    "pointer" INTEGER
);
CREATE UNIQUE INDEX "categories index" ON "Categories" ("category name");
CREATE INDEX "parents" ON "Categories" ("parent category");

CREATE TABLE "Items" (
    "item number" TEXT COLLATE NOCASE,
    "category" TEXT COLLATE NOCASE,
    "item name" TEXT COLLATE NOCASE,
    "item description" TEXT COLLATE NOCASE,
    "cost" REAL,
    "markup" REAL,
    "sale price" REAL,
    "retail" REAL,
    "weight" REAL,
    "size" REAL,
    "supplier" TEXT COLLATE NOCASE,
    "ship class" INTEGER,
    "image" TEXT COLLATE NOCASE,
    "sound file" TEXT COLLATE NOCASE,
    "style sheet" TEXT COLLATE NOCASE,
    "category image" TEXT COLLATE NOCASE,
    "last modified date" TEXT,
    "last modified time" TEXT,
    "UDF1" TEXT COLLATE NOCASE,
    "UDF2" TEXT COLLATE NOCASE,
    "UDF3" TEXT COLLATE NOCASE,
    "UDF4" TEXT COLLATE NOCASE,
    "UDF5" TEXT COLLATE NOCASE,
    "pointer" INTEGER
);
CREATE UNIQUE INDEX "item number" ON "Items" ("item number");
CREATE INDEX "category" ON "Items" ("category");

CREATE TABLE "company profile" (
    "company name" TEXT COLLATE NOCASE,
    "address1" TEXT COLLATE NOCASE,
    "address2" TEXT COLLATE NOCASE,
    "city" TEXT COLLATE NOCASE,
    "state" TEXT COLLATE NOCASE,
    "zip" TEXT COLLATE NOCASE,
    "Phone" TEXT COLLATE NOCASE,
    "email account" TEXT COLLATE NOCASE,
    "WWW location" TEXT COLLATE NOCASE,
    "Mall Link" TEXT COLLATE NOCASE,
    "Start File" TEXT COLLATE NOCASE,
    "logo" TEXT COLLATE NOCASE,
    "catalog scheme" TEXT COLLATE NOCASE,
    "return policy" TEXT COLLATE NOCASE,
    "carttype" TEXT COLLATE NOCASE,
    "auto refresh" INTEGER,
    "WWW HTML path" TEXT COLLATE NOCASE,
    "Local HTML path" TEXT COLLATE NOCASE,
    "Local image path" TEXT COLLATE NOCASE,
    "cgirun path" TEXT COLLATE NOCASE,
    "script path" TEXT COLLATE NOCASE,
    "image path" TEXT COLLATE NOCASE,
    "FTP URL" TEXT COLLATE NOCASE,
    "FTP DIR" TEXT COLLATE NOCASE,
    "title" TEXT COLLATE NOCASE,
    "marquee" TEXT COLLATE NOCASE,
    "page image" TEXT COLLATE NOCASE,
    "home sound file" TEXT COLLATE NOCASE,
    "metakey" TEXT COLLATE NOCASE,
    "metadesc" TEXT COLLATE NOCASE,
    "hidden" TEXT COLLATE NOCASE,
    "home page bkg color" TEXT COLLATE NOCASE,
    "home page frg color" TEXT COLLATE NOCASE,
    "home page link color" TEXT COLLATE NOCASE,
    "home page vlink color" TEXT COLLATE NOCASE,
    "home index bkg color" TEXT COLLATE NOCASE,
    "home index frg color" TEXT COLLATE NOCASE,
    "home index link color" TEXT COLLATE NOCASE,
    "home index vlink color" TEXT COLLATE NOCASE
);

CREATE TABLE "shipping" (
    "class" INTEGER,
    "shipping type" TEXT COLLATE NOCASE,
    "shipping cost" REAL,
    "multi" INTEGER
);

CREATE TABLE "taxes" (
    "state" TEXT COLLATE NOCASE,
    "tax rate" REAL
);

CREATE TABLE "cards" (
    "card type" TEXT COLLATE NOCASE
);

CREATE TABLE "fields" (
    "field name" TEXT COLLATE NOCASE,
    "option" TEXT COLLATE NOCASE
);
