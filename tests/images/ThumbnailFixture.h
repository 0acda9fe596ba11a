/*
 * Fixture for thumbnail tests. It copies the template catalogue into a test home, makes the local
 * image folder with a thumbs subfolder, and points the catalogue's company profile at a scheme
 * named Test. Tests set that scheme's limits with setLimits, add items by image name and write
 * pictures, then call runThumbnails. That records every shown thumbnail and returns the run's
 * summary, and thumbSize reads a written thumbnail's JPEG header to check its size.
 */
#pragma once

#include "generator/ReloadedScheme.h"
#include "images/ImageTestFiles.h"
#include "images/JpegHeader.h"
#include "images/ThumbnailCanvas.h"
#include "images/ThumbnailRun.h"
#include "session/AppState.h"
#include "store/Tables.h"
#include "support/OpenCatalog.h"
#include "support/QtPrint.h"
#include "support/ScriptedInteraction.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A catalogue made from the shipped template whose scheme is "Test" (thumbnails W x H, 100 x 100 unless a test
// says otherwise), with its local image folder and `thumbs` folder; items are added by image name.
class ThumbnailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        openCatalogCopy(home, state, QStringLiteral("template.mdb"));
        images = home.file(QStringLiteral("test/html_loc/images/"));
        // Thumbnails are looked for under thumbs/, so the folder is made before any test runs.
        ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("thumbs")));
        state.paths.localImagePath = images;
        // The Test scheme row goes into the config database, and the first row of the catalogue's
        // company profile is pointed at it.
        addRow(*state.configDb, QStringLiteral("schemes"), {{QStringLiteral("scheme name"), QStringLiteral("Test")}});
        const QList<Record> rows = rowsInStoredOrder(*state.catalogDb, QStringLiteral("company profile"));
        saveRow(*state.catalogDb, QStringLiteral("company profile"), rows.first().rowid,
            {{QStringLiteral("catalog scheme"), QStringLiteral("Test")}});
        setLimits(100, 100);
    }

    // Takes QVariant so a test can store a null or a non-numeric limit as well as a number.
    void setLimits(QVariant width, QVariant height)
    {
        const QList<Record> rows = rowsWithKey(
            *state.configDb, QStringLiteral("schemes"), QStringLiteral("scheme name"), QStringLiteral("Test"));
        saveRow(*state.configDb, QStringLiteral("schemes"), rows.first().rowid,
            {{QStringLiteral("thumb width"), width}, {QStringLiteral("thumb height"), height}});
    }

    void addItems(const QStringList& imageNames)
    {
        for (const QString& name : imageNames) {
            // Item numbers N0, N1 and so on come from the current row count, so repeated calls
            // stay unique. A null name stores a null image field.
            const int n = int(rowCount(*state.catalogDb, QStringLiteral("Items")));
            addRow(*state.catalogDb, QStringLiteral("Items"),
                {{QStringLiteral("item number"), QStringLiteral("N%1").arg(n)},
                    {QStringLiteral("category"), QStringLiteral("C")},
                    {QStringLiteral("image"), name.isNull() ? QVariant() : QVariant(name)}});
        }
    }

    // A colourful JPEG picture of that size in the local image folder.
    void writePicture(const QString& name, int width, int height, const char* format = "JPG")
    {
        ASSERT_TRUE(gradient(width, height).save(images + name, format, 90)) << name.toStdString();
    }

    QString thumb(const QString& name) const { return images + QStringLiteral("thumbs/") + name; }
    QSize thumbSize(const QString& name) const
    {
        // An empty QSize means there is no thumbnail, or its JPEG header could not be read.
        const std::optional<JpegHeader> header = readJpegHeader(thumb(name));
        return header ? header->size : QSize();
    }

    // Runs with every shown thumbnail recorded as "name WxH".
    ThumbnailRunSummary runThumbnails(int threads = -1)
    {
        run.threads = threads;
        // Records the name with its size and keeps the image itself, so tests can check both the
        // order shown and the pixels.
        run.show = [this](const QImage& image, const QString& name) {
            shown << name + QStringLiteral(" %1x%2").arg(image.width()).arg(image.height());
            shownImages << image;
        };
        // The scheme is reloaded from the databases on each run, so limits changed after SetUp are
        // used.
        return run.run(state, ui, reloadedScheme(state, ui));
    }

    TestHome home;
    AppState state;
    ScriptedInteraction ui;
    ThumbnailRun run;
    QString images;
    QStringList shown;
    QList<QImage> shownImages;
};
