#pragma once

#include "store/SchemeMembers.h"

#include <QImage>
#include <QString>
#include <functional>

struct AppState;
class Interaction;

inline const QString noItemsMessage = QStringLiteral("No items have been created!");

// How many items of a run ended which way. Of all this the run reports only thumbnails it could not write.
struct ThumbnailRunSummary
{
    int items = 0;
    int written = 0; // thumbnail files stored
    int kept = 0; // already right, left as they were
    int shown = 0; // items whose thumbnail (or the no-GIF picture) was shown
    int failed = 0; // thumbnails that could not be written
    QString firstFailure; // the first of them: which file, and why
    bool stopped = false;
};

// The thumbnail size of the catalogue's scheme as it is stored: a number that may have a fraction or be out of range.
struct SchemeThumbnailSize
{
    double width = 0;
    double height = 0;
};

// The end of a run for the user: how many thumbnails were made in the status text, and a message naming the first
// thumbnail that could not be written, with the reason.
void reportThumbnailRun(const ThumbnailRunSummary& summary, Interaction& ui);

// The thumbnail run of the "Thumb Nail Creation" dialog and of the command line: a thumbnail of every item's
// picture in the `thumbs` folder of the local image folder. Pictures are decoded and scaled on worker threads a
// few items ahead, while the calling thread stores the thumbnails strictly in item order, shows each one and lets
// window events run; so STOP is taken between items and the files are those a one-at-a-time run writes.
class ThumbnailRun
{
public:
    // Called for every item that got through loading: its thumbnail (or the no-GIF picture) and its image name.
    std::function<void(const QImage& thumbnail, const QString& imageName)> show;
    // Worker threads; 0 makes every thumbnail on the calling thread. By default one per core.
    int threads = -1;
    // Keep thumbnails that are newer than their picture and already of the size this run would give them.
    bool keepCurrent = true;

    ThumbnailRunSummary run(AppState& state, Interaction& ui, SchemeThumbnailSize size);
    // The same with the thumbnail size of a loaded scheme.
    ThumbnailRunSummary run(AppState& state, Interaction& ui, const SchemeMembers& scheme)
    {
        return run(state, ui, SchemeThumbnailSize {scheme.thumbWidth, scheme.thumbHeight});
    }

    // STOP: the item in hand is finished, then the run ends.
    void stop() { m_running = false; }
    bool running() const { return m_running; }

private:
    bool m_running = false;
};
