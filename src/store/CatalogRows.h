#pragma once

#include "store/Record.h"

#include <QString>
#include <QVariantMap>

// Typed copies of the rows the program works with most. Fields not named here are read through Record.

struct Category
{
    qint64 rowid = 0;
    QString name; // "category name"
    QString parent; // "parent category": "NONE" for a top-level category
    QString description;
    QString pageImage;
    QString image;
    QString backgroundImage;
    QString foregroundColor; // "foreground  color", two blanks
    QString linkColor;
    QString vlinkColor;
    QString backgroundPageImage;
    QString foregroundPageColor;
    QString linkPageColor;
    QString vlinkPageColor;
    QString backgroundItemImage;
    QString foregroundItemColor;
    QString itemLinkColor;
    QString itemVlinkColor;
    QString soundFile;
    QString catStyleSheet;
    QString itemStyleSheet;
    QString fields; // order-field list: "SIZE,COLOR,"
    int pointer = 0;

    static Category fromRecord(const Record& r);
    QVariantMap toValues() const;
};

struct Item
{
    qint64 rowid = 0;
    QString number; // "item number"
    QString category;
    QString name;
    QString description;
    double cost = 0;
    double markup = 0;
    double salePrice = 0;
    double retail = 0;
    double weight = 0;
    double size = 0;
    QString supplier;
    int shipClass = 0;
    QString image;
    QString soundFile;
    QString styleSheet;
    QString categoryImage;
    QString lastModifiedDate;
    QString lastModifiedTime;
    QString udf[5];
    int pointer = 0;

    static Item fromRecord(const Record& r);
    QVariantMap toValues() const;
};
